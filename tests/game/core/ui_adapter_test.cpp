// Screen adaptation: the canvas fit, the logical screen size and the background scale.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"
#include "game/core/Bg3D.h"
#include "game/core/BgAdapter.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/IUtils.h"

namespace {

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

TEST(ScreenAdaptation, FitsWidthOnNarrowScreensAndHeightOnWideOnes) {
    const Screen cases[] = {
        {1080, 2340, true, 750.0f, 1625.0f},  // a tall phone: ratio 0.4615
        {750, 1334, true, 750.0f, 1334.0f},   // the design itself
        {1536, 2048, false, 1000.5f, 1334.0f},  // a tablet: ratio 0.75
        {1126, 2001, false, 750.67f, 1334.0f},  // a hair wider than the design
        {2340, 1080, false, 2890.33f, 1334.0f},  // landscape
    };
    for (const Screen& s : cases) {
        fx::AppConfig cfg;
        cfg.screenSize = {s.w, s.h};
        fxtest::TestApp t(cfg);
        fx::Node* c = MakeCanvas(t);
        t.step();
        auto* a = c->getComponent<CanvasScreenAdapter>();
        EXPECT_EQ(a->isFitWidth, s.fitWidth) << s.w << "x" << s.h;
        EXPECT_EQ(a->isFitHeight, !s.fitWidth) << s.w << "x" << s.h;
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
    t.step();
    EXPECT_EQ(n->getComponent<fx::Canvas>()->worldCamera.get(), cam);
}
