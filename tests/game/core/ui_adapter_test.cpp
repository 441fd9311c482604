// Screen adaptation: the canvas fit, the logical screen size and the background scale.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"
#include "game/core/Bg3D.h"
#include "game/core/BgAdapter.h"
#include "engine/assets/Template.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/CoreComponents.h"
#include "game/core/IUtils.h"

namespace {

// Each test builds a small scene, steps a frame so the adapters run, then reads what they left on
// the canvas, on node scales or in the log. The fit tests hold the adapter's flags,
// IUtils::GetScreen and the engine's canvas against one another, so a change to the scaling
// formula has to reach all three. The last test goes through a template and two changes of screen
// size, where fit and placement must follow the screen both ways. IUtils::lastScreen is static and
// outlives a test, so the test that depends on it sets it first.
struct Screen {
    int w, h;
    bool fitWidth;
    float logicalW, logicalH;  // after the fit
};

fx::Node* MakeCanvas(fxtest::TestApp& t) {
    fx::Node* n = t.scene().createNode("Canvas");
    n->addComponent<fx::RectTransform>();
    n->addComponent<fx::Canvas>();
    n->addComponent<CanvasScreenAdapter>();
    return n;
}

}  // namespace

// Width over height is held against the design's 750 / 1334 = 0.5622. At or below it the width is
// pinned to 750: 1080 x 2340 scales by 1.44, and 2340 / 1.44 = 1625. Above it the height is
// pinned: 1126 / 2001 = 0.5627 gives a width of 750.67. On its side the height is pinned to 750
// instead, so 844 x 390 gives 844 * 750 / 390 = 1623.08.
TEST(ScreenAdaptation, FitsWidthOnNarrowScreensAndHeightOnWideOnes) {
    const Screen cases[] = {
        {1080, 2340, true, 750.0f, 1625.0f},  // a tall phone: ratio 0.4615
        {750, 1334, true, 750.0f, 1334.0f},   // the design itself
        {1536, 2048, false, 1000.5f, 1334.0f},  // a tablet: ratio 0.75
        {1126, 2001, false, 750.67f, 1334.0f},  // a hair wider than the design
        // A phone on its side scales by its shorter side: its height stands for the design's width.
        {2340, 1080, false, 1625.0f, 750.0f},
        {844, 390, false, 1623.08f, 750.0f},
    };
    for (const Screen& s : cases) {
        fx::AppConfig cfg;
        cfg.screenSize = {s.w, s.h};
        // A new app for each case, so the screen size comes from the config and no fit carries
        // over from the case before.
        fxtest::TestApp t(cfg);
        fx::Node* c = MakeCanvas(t);
        t.step();
        auto* a = c->getComponent<CanvasScreenAdapter>();
        EXPECT_EQ(a->isFitWidth, s.fitWidth) << s.w << "x" << s.h;
        EXPECT_EQ(a->isFitHeight, !s.fitWidth) << s.w << "x" << s.h;
        // 0 makes the canvas follow the width and 1 the height, so this value has to agree with
        // the two flags.
        EXPECT_FLOAT_EQ(c->getComponent<fx::Canvas>()->matchWidthOrHeight, s.fitWidth ? 0.0f : 1.0f);
        const fx::vec2 logical = IUtils::GetScreen(c);
        EXPECT_NEAR(logical.x, s.logicalW, 0.1f) << s.w << "x" << s.h;
        EXPECT_NEAR(logical.y, s.logicalH, 0.1f) << s.w << "x" << s.h;
        // The engine's canvas agrees with the formula.
        EXPECT_NEAR(c->getComponent<fx::Canvas>()->size().x, logical.x, 0.1f);
    }
}

TEST(ScreenAdaptation, BackgroundCoversTheLogicalWidth) {
    fx::AppConfig cfg;
    cfg.screenSize = {1080, 2340};
    fxtest::TestApp t(cfg);
    fx::Node* canvas = MakeCanvas(t);
    fx::Node* image = t.scene().createNode("Bg", canvas);
    auto* bg = image->addComponent<BgAdapter>();
    bg->canvas = canvas;
    fx::Node* bones = t.scene().createNode("Bones", canvas);
    auto* sk = bones->addComponent<BgAdapter>();
    sk->canvas = canvas;
    // This type takes the image's factor times 100 on the axes checked: 1.5625 becomes 156.25, and
    // a z of 1 becomes 100.
    sk->type = AdapterType::DragonBones;
    t.step();
    EXPECT_FLOAT_EQ(image->localScale().x, 1.5625f);
    EXPECT_FLOAT_EQ(image->localScale().y, 1.5625f);
    EXPECT_FLOAT_EQ(image->localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(bones->localScale().x, 156.25f);
    EXPECT_FLOAT_EQ(bones->localScale().z, 100.0f);
}

TEST(ScreenAdaptation, MissingPartsAreLoggedAndTheLastSizeStays) {
    fxtest::TestApp t;
    // Stands in for the size an earlier call left behind; GetScreen returns it when the node has
    // no canvas to measure.
    IUtils::lastScreen = fx::vec2(750.0f, 1334.0f);
    fx::Log::Capture cap;
    fx::Node* bare = t.scene().createNode("Bare");
    bare->addComponent<CanvasScreenAdapter>();
    t.step();
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "CanvasScreenAdapter: 缺少Canvas或CanvasScaler组件!"));
    const fx::vec2 s = IUtils::GetScreen(bare);
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "CanvasScaler component not found on the object"));
    EXPECT_EQ(s, fx::vec2(750.0f, 1334.0f));
}

TEST(ScreenAdaptation, Bg3DPutsItsCanvasOnTheMainCamera) {
    fxtest::TestApp t;
    fx::Camera* cam = t.scene().createNode("Main Camera")->addComponent<fx::Camera>();
    fx::Node* n = t.scene().createNode("Bg3D");
    n->addComponent<fx::Canvas>();
    n->addComponent<Bg3D>();
    // The test assigns no camera to the canvas. Bg3D has done so by the end of this step, so the
    // camera must be in the scene before it.
    t.step();
    EXPECT_EQ(n->getComponent<fx::Canvas>()->worldCamera.get(), cam);
}

namespace {

// A bar along the top that a screen on its side moves into a column at the left.
constexpr const char* kTurningScreen = R"({"root": {"name": "Panel", "components": [
  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"},
  {"type": "CanvasScreenAdapter", "landscapeHeight": -3, "landscape": [
    {"path": "Bar", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [300, 0], "anchoredPosition": [0, 0]},
    {"path": "Bar/Missing", "anchoredPosition": [1, 1]},
    {"anchoredPosition": [5, 5]}]}],
  "children": [{"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]}]}]}})";

}  // namespace

TEST(ScreenAdaptation, ATurnOfThePhoneFitsAgainAndMovesTheListedPlacesAndBack) {
    fx::AppConfig cfg;
    cfg.screenSize = {390, 844};
    fxtest::TestApp t(cfg);
    // The template names CanvasScreenAdapter as a string, so the type has to be registered before
    // the template is built.
    RegisterCoreComponents(t.app().components());
    std::string error;
    const auto tpl = fx::TemplateAsset::Parse(kTurningScreen, "turning.tpl", error);
    ASSERT_TRUE(tpl) << error;
    // Both refusals are logged during Instantiate, before any step, so the capture must already be
    // open.
    fx::Log::Capture log;
    fx::Node* panel = fx::Instantiate(t.scene(), *tpl, nullptr);
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "without a path")) << "a place without a path is refused";
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "landscapeHeight")) << "a height below 0 is refused";
    const auto* bar = panel->find("Bar")->getComponent<fx::RectTransform>();
    const auto* canvas = panel->getComponent<fx::Canvas>();
    t.step();
    // Anchors across the full width with no width delta make the bar as wide as the canvas, and
    // its top pivot puts the upper edge at the canvas height, 844 * 750 / 390 = 1623.08.
    const fx::Rect upright = bar->worldRect();
    EXPECT_NEAR(upright.size().x, 750.0f, 0.1f) << "across the top";
    EXPECT_NEAR(upright.max.y, canvas->size().y, 0.1f);

    t.app().setScreenSize({844, 390});
    t.step();
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "Bar/Missing")) << "a listed node the screen lacks is named";
    EXPECT_NEAR(canvas->size().y, 750.0f, 0.1f) << "scaled by the shorter side";
    // With both x anchors at 0 the width is the delta of 300 alone, while the y anchors from 0 to
    // 1 stretch the bar over the canvas height of 750.
    const fx::Rect side = bar->worldRect();
    EXPECT_NEAR(side.min.x, 0.0f, 0.1f);
    EXPECT_NEAR(side.size().x, 300.0f, 0.1f);
    EXPECT_NEAR(side.size().y, 750.0f, 0.1f) << "a column down the left";

    t.app().setScreenSize({390, 844});
    t.step();
    // Both placements act on the same RectTransform, so coming back works only if the upright
    // values were kept when the landscape ones replaced them.
    const fx::Rect back = bar->worldRect();
    EXPECT_NEAR(back.min.x, upright.min.x, 0.1f);
    EXPECT_NEAR(back.max.y, upright.max.y, 0.1f);
    EXPECT_NEAR(back.size().x, upright.size().x, 0.1f) << "upright again, the template's own place";
}
