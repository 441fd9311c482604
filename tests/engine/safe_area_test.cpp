// The screen's safe rectangle: what a canvas holds anchors inside the insets the platform reports,
// a backdrop stretched over the canvas still reaches every edge, and bad insets are refused; the
// canvas scale after changes to the screen and the scaler's settings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestApp.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {

struct Screen {
    fxtest::TestApp t{[] {
        AppConfig c;
        c.screenSize = {390, 844};
        return c;
    }()};
    Canvas* canvas = nullptr;
    Node* root = nullptr;
    Screen() {
        root = t.scene().createNode("Canvas");
        root->addComponent<RectTransform>();
        canvas = root->addComponent<Canvas>();
        canvas->referenceResolution = {195, 422};  // two pixels a unit
    }
    RectTransform* child(vec2 anchorMin, vec2 anchorMax, vec2 size, vec2 pos = vec2(0.0f)) {
        RectTransform* rt = t.scene().createNode("Child", root)->addComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
};

TEST(SafeArea, ScreensAnchorInsideTheInsetsAndBackdropsReachTheEdges) {
    Screen s;
    EXPECT_EQ(s.t.app().safeRect().max, vec2(390, 844)) << "the desktop has no insets";
    s.t.app().setSafeInsets({10, 34, 20, 94});  // pixels: left, bottom, right, top
    const Rect px = s.t.app().safeRect();
    EXPECT_EQ(px.min, vec2(10, 34));
    EXPECT_EQ(px.max, vec2(370, 750));
    const Rect units = s.canvas->safeRect();
    EXPECT_EQ(units.min, vec2(5, 17));
    EXPECT_EQ(units.max, vec2(185, 375));

    struct Case {
        const char* what;
        vec2 anchorMin, anchorMax, size, pos;
        Rect expected;  // canvas units
    };
    const Case cases[] = {
        {"a bar along the top", {0, 1}, {1, 1}, {0, 40}, {0, 0}, {{5, 355}, {185, 395}}},
        {"a button in the bottom-left corner", {0, 0}, {0, 0}, {20, 20}, {10, 10}, {{5, 17}, {25, 37}}},
        {"a dialog in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {{45, 146}, {145, 246}}},
        {"a backdrop over everything", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {{0, 0}, {195, 422}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect r = s.child(c.anchorMin, c.anchorMax, c.size, c.pos)->worldRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3f);
    }
}

TEST(SafeArea, BadInsetsAreLoggedAndLeaveTheScreenWhole) {
    Screen s;
    Log::Capture log;
    s.t.app().setSafeInsets({-5, std::numeric_limits<float>::quiet_NaN(), 0, 30});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "safe-area insets"));
    EXPECT_EQ(s.t.app().safeRect().min, vec2(0, 0));
    EXPECT_EQ(s.t.app().safeRect().max, vec2(390, 814));
    // Insets wider than the screen (a reading taken mid-turn) leave that axis whole.
    s.t.app().setSafeInsets({300, 0, 300, 0});
    EXPECT_EQ(s.t.app().safeRect().min.x, 0.0f);
    EXPECT_EQ(s.t.app().safeRect().max.x, 390.0f);
}

}  // namespace

// The scale is kept between calls: each of its inputs, changed after a first call, still counts.
TEST(CanvasScale, FollowsTheScreenTheReferenceAndTheMatchAfterEveryChange) {
    Screen s;
    struct Step {
        const char* what;
        std::function<void(Screen&)> change;
        float scale;
    } steps[] = {
        {"as built", [](Screen&) {}, 2.0f},
        {"a larger screen", [](Screen& x) { x.t.app().setScreenSize({780, 1688}); }, 4.0f},
        {"a wider reference", [](Screen& x) { x.canvas->referenceResolution = {390, 422}; }, 2.0f},
        {"fit the height", [](Screen& x) { x.canvas->matchWidthOrHeight = 1.0f; }, 4.0f},
        {"half way", [](Screen& x) { x.canvas->matchWidthOrHeight = 0.5f; }, std::sqrt(8.0f)},
        {"no screen", [](Screen& x) { x.t.app().setScreenSize({0, 0}); }, 1.0f},
        {"the screen back", [](Screen& x) { x.t.app().setScreenSize({780, 1688}); }, std::sqrt(8.0f)},
        {"no reference", [](Screen& x) { x.canvas->referenceResolution = {0, 422}; }, 1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(s);
        EXPECT_NEAR(s.canvas->scaleFactor(), step.scale, 1e-5f);
        EXPECT_NEAR(s.canvas->scaleFactor(), step.scale, 1e-5f) << "asked twice";
        EXPECT_NEAR(s.canvas->size().x * step.scale, static_cast<float>(s.t.app().screenSize().x), 1e-3f);
    }
}
