// Touch and mouse control, driven by injected input frames.
#include <cmath>

#include "PuzzleFixture.h"
#include "game/core/EventMgr.h"
#include "game/data/Constants.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/TouchController.h"

using puzzletest::PuzzleTest;

class Touch : public PuzzleTest {
protected:
    TouchController* tc = nullptr;
    int clicks = 0;
    void SetUp() override {
        PuzzleTest::SetUp();
        fx::Node* n = app().scene().createNode("Touch");
        tc = n->addComponent<TouchController>();
        tc->cubeNode = cluster.root;
        tc->cubeGameManager = &gm();
        Constants::GameState = true;
        // A cube right in the middle of the screen: a tap there spends a move.
        add({0, 0, 0}, 5);
        gm().AddMoves(100);
        gm().OnMovesChanged.Subscribe([this](int) { ++clicks; });
        clicks = 0;
        app().input().mousePresent = false;
    }
    fx::vec2 centre() const { return fx::vec2(450, 800) * 0.5f; }
    float turned() const { return fx::AngleBetween(cluster.root->localRotation(), fx::quat(1, 0, 0, 0)); }
    void touch(std::vector<fx::Touch> ts) { t->touches(std::move(ts)); }
};

TEST_F(Touch, TapAgainstDragAtTenPixels) {
    t->tapTouch(centre());
    EXPECT_EQ(clicks, 2);  // the tap and the fly-away
    // 10 px away is still a tap; 11 px is a drag.
    add({0, 0, 0.0f}, 5);
    clicks = 0;
    fx::Log::Capture logs;
    touch({{1, fx::TouchPhase::Began, {100, 100}, {0, 0}}});
    touch({{1, fx::TouchPhase::Moved, {110, 100}, {10, 0}}});
    touch({{1, fx::TouchPhase::Ended, {110, 100}, {0, 0}}});
    EXPECT_FALSE(tc->HasRotated());
    touch({{1, fx::TouchPhase::Began, {100, 100}, {0, 0}}});
    touch({{1, fx::TouchPhase::Moved, {111, 100}, {11, 0}}});
    EXPECT_TRUE(tc->HasRotated());
    // Back to the start: still a rotation, no tap on release.
    touch({{1, fx::TouchPhase::Moved, {100, 100}, {-11, 0}}});
    touch({{1, fx::TouchPhase::Ended, {100, 100}, {0, 0}}});
    EXPECT_EQ(logs.count("Touch Inertia - Deltas Count: 2"), 1);
}

TEST_F(Touch, HorizontalDragTurnsAboutTheVerticalAxis) {
    t->drag(centre(), centre() + fx::vec2(100, 0), 10);
    // 100 px x 0.3 x 0.01 rad, plus inertia that starts (mean 3) and decays.
    const fx::vec3 axisSeen = glm::axis(cluster.root->localRotation());
    EXPECT_NEAR(std::abs(axisSeen.y), 1.0f, 1e-3f);
    EXPECT_GT(turned(), 100 * 0.3f * 0.01f * fx::kRad2Deg - 0.01f);
    EXPECT_TRUE(tc->IsInertiaRotating());
    t->runFor(2.0);
    EXPECT_FALSE(tc->IsInertiaRotating());
}

TEST_F(Touch, TouchInertiaThresholdsAndLogLines) {
    fx::Log::Capture logs;
    // A fling with a mean delta of 0.3 (touch): inertia starts, one step of 0.3, decays to 0.27 and
    // stops in the same frame.
    touch({{2, fx::TouchPhase::Began, {100, 100}, {0, 0}}});
    touch({{2, fx::TouchPhase::Moved, {120, 100}, {20, 0}}});
    for (int i = 0; i < 5; ++i) touch({{2, fx::TouchPhase::Moved, {121.0f + i, 100}, {1, 0}}});
    const fx::quat before = cluster.root->localRotation();
    touch({{2, fx::TouchPhase::Ended, {125, 100}, {0, 0}}});
    EXPECT_TRUE(logs.contains("Touch Inertia - Deltas Count: 5, Avg Velocity: 0.3, MinVelocity: 0.4"));
    EXPECT_TRUE(logs.contains("Touch Inertia Activated!"));
    EXPECT_TRUE(logs.contains("Inertia Stopped - Velocity too low"));
    EXPECT_FALSE(tc->IsInertiaRotating());
    EXPECT_NEAR(fx::AngleBetween(cluster.root->localRotation(), before), 0.3f * 0.01f * fx::kRad2Deg, 0.03f);  // float acos near 0
    // Below half of minVelocity: too slow.
    logs.clear();
    touch({{2, fx::TouchPhase::Began, {100, 100}, {0, 0}}});
    touch({{2, fx::TouchPhase::Moved, {120, 100}, {20, 0}}});
    for (int i = 0; i < 5; ++i) touch({{2, fx::TouchPhase::Moved, {120.5f + 0.5f * i, 100}, {0.5f, 0}}});
    touch({{2, fx::TouchPhase::Ended, {123, 100}, {0, 0}}});
    EXPECT_TRUE(logs.contains("Touch Inertia Too Slow - Velocity: 0.15 < 0.2"));
    EXPECT_FALSE(tc->IsInertiaRotating());
}

TEST_F(Touch, AFingerHeldStillInTheMovePhaseKeepsTurning) {
    touch({{3, fx::TouchPhase::Began, {100, 100}, {0, 0}}});
    touch({{3, fx::TouchPhase::Moved, {110, 100}, {10, 0}}});
    const fx::quat a = cluster.root->localRotation();
    touch({{3, fx::TouchPhase::Moved, {110, 100}, {0.001f, 0}}});
    EXPECT_NEAR(fx::AngleBetween(cluster.root->localRotation(), a), 10 * 0.3f * 0.01f * fx::kRad2Deg, 1e-3f);
    const fx::quat b = cluster.root->localRotation();
    touch({{3, fx::TouchPhase::Stationary, {110, 100}, {0, 0}}});
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), b), 1e-4f);
}

TEST_F(Touch, MouseDragClickAndWheel) {
    app().input().mousePresent = true;
    // A slow mouse drag (never over 10 px in one frame) is released as a tap at the release point.
    t->input.mousePosition = centre() - fx::vec2(40, 0);
    t->input.mouseDown = true;
    t->input.mouseHeld = true;
    t->step();
    for (int i = 1; i <= 8; ++i) {
        t->input.mousePosition = centre() - fx::vec2(40 - 5.0f * i, 0);
        t->step();
    }
    t->input.mouseHeld = false;
    t->input.mouseUp = true;
    t->step();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(tc->IsInertiaRotating());
    // A fast drag with a mean of 0.3 rotation units starts nothing from the mouse.
    t->input.mousePosition = {100, 100};
    t->input.mouseDown = true;
    t->input.mouseHeld = true;
    t->step();
    t->input.mousePosition = {112, 100};
    t->step();
    t->input.mousePosition = {112.5f, 100};
    t->step();
    t->input.mousePosition = {113, 100};
    t->step();
    t->input.mousePosition = {113.5f, 100};
    t->step();
    t->input.mousePosition = {114, 100};
    t->step();
    t->input.mousePosition = {114.5f, 100};
    t->step();  // last five deltas: 0.15 each
    t->input.mouseHeld = false;
    t->input.mouseUp = true;
    t->step();
    EXPECT_FALSE(tc->IsInertiaRotating());
    EXPECT_EQ(clicks, 2);
    // The wheel: one fixed step per frame, within 0.5x to 2.5x of the fitted scale (1 here).
    for (int i = 0; i < 40; ++i) {
        t->input.scroll = 3.0f;
        t->step();
    }
    EXPECT_FLOAT_EQ(cluster.root->localScale().x, 2.5f);
    for (int i = 0; i < 80; ++i) {
        t->input.scroll = -0.5f;
        t->step();
    }
    EXPECT_FLOAT_EQ(cluster.root->localScale().x, 0.5f);
    tc->enableMouseDrag = false;
    t->input.scroll = 1.0f;
    t->step();
    EXPECT_FLOAT_EQ(cluster.root->localScale().x, 0.5f * 1.05f);
}

TEST_F(Touch, TwoFingersZoomTwistAndSlideWithinBounds) {
    const fx::vec2 a(150, 400), b(300, 400);
    touch({{1, fx::TouchPhase::Began, a, {0, 0}}, {2, fx::TouchPhase::Began, b, {0, 0}}});
    // Spread far apart: the zoom stops at 2.5x the fitted scale (1 here).
    fx::vec2 pa = a, pb = b;
    for (int i = 0; i < 20; ++i) {
        pa -= fx::vec2(20, 0);
        pb += fx::vec2(20, 0);
        touch({{1, fx::TouchPhase::Moved, pa, {-20, 0}}, {2, fx::TouchPhase::Moved, pb, {20, 0}}});
    }
    EXPECT_FLOAT_EQ(cluster.root->localScale().x, 2.5f);
    // Slide both far: the parent stops at x = 4, y = 6.
    for (int i = 0; i < 100; ++i) {
        pa += fx::vec2(30, 30);
        pb += fx::vec2(30, 30);
        touch({{1, fx::TouchPhase::Moved, pa, {30, 30}}, {2, fx::TouchPhase::Moved, pb, {30, 30}}});
    }
    EXPECT_FLOAT_EQ(cluster.parent->localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(cluster.parent->localPosition().y, 6.0f);
    EXPECT_EQ(clicks, 0);
    // A twist of 0.4 degrees a frame is dropped frame by frame; 0.6 turns the cluster.
    const fx::quat before = cluster.root->localRotation();
    auto twist = [&](float deg) {
        const fx::vec2 c = (pa + pb) * 0.5f;
        const float r = glm::distance(pa, pb) * 0.5f;
        const float ang = std::atan2((pa - c).y, (pa - c).x) + deg * fx::kDeg2Rad;
        const fx::vec2 na = c + r * fx::vec2(std::cos(ang), std::sin(ang)), nb = c - (na - c);
        touch({{1, fx::TouchPhase::Moved, na, na - pa}, {2, fx::TouchPhase::Moved, nb, nb - pb}});
        pa = na;
        pb = nb;
    };
    for (int i = 0; i < 10; ++i) twist(0.4f);
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), before), 1e-3f);
    twist(0.6f);
    EXPECT_NEAR(fx::AngleBetween(cluster.root->localRotation(), before), 0.6f, 0.01f);
    // Both fingers lift in one frame: no tap.
    touch({{1, fx::TouchPhase::Ended, pa, {0, 0}}, {2, fx::TouchPhase::Ended, pb, {0, 0}}});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Touch, SecondFingerLiftsFirstThenTheFirstLiftsAsATap) {
    // The first finger goes down on the cube, a second joins and both move; the second lifts,
    // then the first lifts without a further move: a tap at its final position.
    const fx::vec2 c = centre();
    touch({{1, fx::TouchPhase::Began, c - fx::vec2(60, 0), {0, 0}}});
    touch({{1, fx::TouchPhase::Stationary, c - fx::vec2(60, 0), {0, 0}}, {2, fx::TouchPhase::Began, {400, 700}, {0, 0}}});
    touch({{1, fx::TouchPhase::Moved, c, {60, 0}}, {2, fx::TouchPhase::Moved, {380, 700}, {-20, 0}}});
    touch({{1, fx::TouchPhase::Stationary, c, {0, 0}}, {2, fx::TouchPhase::Ended, {380, 700}, {0, 0}}});
    EXPECT_EQ(clicks, 0);
    touch({{1, fx::TouchPhase::Ended, c, {0, 0}}});
    EXPECT_EQ(clicks, 2);
    // The first finger lifting while the second is still down: the press is abandoned.
    add({0, 0, 0}, 5);
    clicks = 0;
    touch({{1, fx::TouchPhase::Began, c, {0, 0}}});
    touch({{1, fx::TouchPhase::Stationary, c, {0, 0}}, {2, fx::TouchPhase::Began, {400, 700}, {0, 0}}});
    touch({{1, fx::TouchPhase::Ended, c, {0, 0}}, {2, fx::TouchPhase::Stationary, {400, 700}, {0, 0}}});
    touch({{2, fx::TouchPhase::Ended, {400, 700}, {0, 0}}});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tc->CurrentTouchID(), 1);  // stale until the next press
}

TEST_F(Touch, PressesOverTheInterfaceAndAClosedGameScreenDoNothing) {
    t->drag(centre(), centre() + fx::vec2(200, 0), 5);
    ASSERT_TRUE(tc->IsInertiaRotating());
    app().input().pointerOverUI = [](int) { return true; };
    const fx::quat frozen = cluster.root->localRotation();
    t->drag({10, 10}, {300, 10}, 5);
    t->tapTouch(centre());
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), frozen), 1e-4f);  // inertia paused too
    EXPECT_EQ(clicks, 0);
    app().input().pointerOverUI = [](int) { return false; };
    Constants::GameState = false;
    t->tapTouch(centre());
    t->drag(centre(), centre() + fx::vec2(200, 0), 5);
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), frozen), 1e-4f);
    EXPECT_EQ(clicks, 0);
    Constants::GameState = true;
    tc->cubeGameManager = nullptr;
    fx::Log::Capture logs;
    t->tapTouch(centre());
    EXPECT_TRUE(logs.contains(fx::LogLevel::Warning, "CubeGameManager 未设置！"));
    EXPECT_EQ(clicks, 0);
}

// The settings' slider scales the turn speed between half and twice the set one.
TEST_F(Touch, TheDragSpeedSliderScalesTheTurn) {
    EventMgr::Create();
    Constants::dragSpeed = 0.5f;
    t->step();  // Start: listening from here on
    struct Case {
        float slider, factor;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 2.0f}, {0.0f, 0.5f}};
    for (const Case& c : cases) {
        Constants::dragSpeed = c.slider;
        EventMgr::Instance->DispatchEvent(EventName::RefreshDragSpeed);
        EXPECT_NEAR(tc->rotationSpeed, 0.3f * c.factor, 1e-6f) << c.slider;
    }
    Constants::dragSpeed = 0.5f;
    EventMgr::Instance->DispatchEvent(EventName::RefreshDragSpeed);
    EventMgr::Terminate();
}

// The same gesture in points feels the same at every pixel ratio: the finger's positions are
// device pixels (points x ratio), the threshold and the turn count points.
TEST_F(Touch, ThresholdsAndTurningCountPointsAtEveryPixelRatio) {
    struct Case {
        const char* name;
        fx::vec2 movePoints;  // from the press point, in one frame
        bool rotated;
        float turnDegrees;  // by the move itself, before the release
    };
    const Case cases[] = {
        {"a 10-point drift is still a tap", {10, 0}, false, 10 * 0.3f * 0.01f * fx::kRad2Deg},
        {"an 11-point drift is a turn", {0, 11}, true, 11 * 0.3f * 0.01f * fx::kRad2Deg},
        {"a 6-point diagonal drift is a tap", {-4.2f, 4.2f}, false, 5.94f * 0.3f * 0.01f * fx::kRad2Deg},
    };
    for (float ratio : {1.0f, 2.0f, 3.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at ratio " + std::to_string(ratio));
            app().input().pixelRatio = ratio;
            cluster.root->setLocalRotation(fx::quat(1, 0, 0, 0));
            const fx::vec2 from(100 * ratio, 100 * ratio), to = from + c.movePoints * ratio;
            touch({{1, fx::TouchPhase::Began, from, {0, 0}}});
            touch({{1, fx::TouchPhase::Moved, to, to - from}});
            EXPECT_EQ(tc->HasRotated(), c.rotated);
            EXPECT_NEAR(turned(), c.turnDegrees, 0.01f);
            touch({{1, fx::TouchPhase::Ended, to, {0, 0}}});
            t->runFor(2.0);  // any coasting ends
        }
    }
}

TEST_F(Touch, TheMouseAndTwoFingersCountPointsToo) {
    for (float ratio : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        app().input().pixelRatio = ratio;
        app().input().mousePresent = true;
        cluster.root->setLocalRotation(fx::quat(1, 0, 0, 0));
        // A mouse move of 11 points in one frame is a turn of 11 x 0.3 rotation units.
        const fx::vec2 from(50 * ratio, 50 * ratio), to = from + fx::vec2(11 * ratio, 0);
        t->input.mousePosition = from;
        t->input.mouseDown = t->input.mouseHeld = true;
        t->step();
        t->input.mousePosition = to;
        t->step();
        EXPECT_TRUE(tc->HasRotated());
        EXPECT_NEAR(turned(), 11 * 0.3f * 0.01f * fx::kRad2Deg, 0.01f);
        t->input.mouseHeld = false;
        t->input.mouseUp = true;
        t->step();
        t->runFor(2.0);
        app().input().mousePresent = false;

        // Two fingers 100 points apart slide 50 points: the parent moves 50 x 0.01 scene units.
        cluster.parent->setLocalPosition(fx::vec3(0.0f));
        fx::vec2 a = fx::vec2(100, 300) * ratio, b = fx::vec2(200, 300) * ratio;
        touch({{1, fx::TouchPhase::Began, a, {0, 0}}, {2, fx::TouchPhase::Began, b, {0, 0}}});
        const fx::vec2 slide = fx::vec2(50, 0) * ratio;
        touch({{1, fx::TouchPhase::Moved, a + slide, slide}, {2, fx::TouchPhase::Moved, b + slide, slide}});
        EXPECT_NEAR(cluster.parent->localPosition().x, 0.5f, 1e-4f);
        // A spread of 0.9 points is dropped, at every ratio.
        const float scale = cluster.root->localScale().x;
        const fx::vec2 nudge = fx::vec2(0.9f, 0) * ratio;
        touch({{1, fx::TouchPhase::Moved, a + slide, {0, 0}}, {2, fx::TouchPhase::Moved, b + slide + nudge, nudge}});
        EXPECT_FLOAT_EQ(cluster.root->localScale().x, scale);
        touch({{1, fx::TouchPhase::Ended, a + slide, {0, 0}}, {2, fx::TouchPhase::Ended, b + slide + nudge, {0, 0}}});
    }
}
