// The aids and the zoom as a player meets them in the shipped game: the real scenes, templates and
// shipped levels, buttons tapped and the cluster zoomed through the input the frame loop reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShippedGameWorld.h"
#include "TestApp.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/aids/HintSkill.h"
#include "game/aids/RefreshSkill.h"
#include "engine/log/Log.h"
#include "game/core/EventMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/AdsMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"
#include "game/screens/PanelRestart.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelTips.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;

// Each test pins the game's clock to noon on 1 May 2026, so nothing that depends on the date
// varies with the day of the run, and clears it afterwards because the setting is static and would
// carry into later tests. The assets are built anew for each test and shared by the games it
// starts.
class ShippedPlay : public ::testing::Test {
protected:
    void SetUp() override { TimeUtils::SetClock([] { return fxtest::LocalTime(2026, 5, 1, 12, 0); }); }
    void TearDown() override { TimeUtils::SetClock(nullptr); }
    ShippedLevels assets;
};

// Each case starts a fresh game, brings a hint up through the bulb, leaves the level by one route,
// then checks that both the hint's state and the cube outlines are gone.
TEST_F(ShippedPlay, AHintEndsWhenTheLevelIsRestartedOrSkipped) {
    struct Case {
        const char* name;
        // Returns false at the first tap or screen that fails, so the caller's assertion stops the
        // case before any check on the hint.
        std::function<bool(Game&)> leave;  // through the screens, as a player leaves the level
    };
    const Case cases[] = {
        {"the restart button",
         [](Game& g) {
             auto* game = g.view<PanelGame>(UIID::PanelGame);
             if (!g.tap(game->btnRestart)) return false;
             auto* restart = g.waitFor<PanelRestart>(UIID::PanelRestart);
             return restart && g.tap(restart->btnRestart);
         }},
        {"the settings' level skip",
         [](Game& g) {
             auto* game = g.view<PanelGame>(UIID::PanelGame);
             if (!g.tap(game->btnSettings)) return false;
             auto* settings = g.waitFor<PanelSettings>(UIID::PanelSettings);
             if (!settings || !settings->skipInput) return false;
             settings->skipInput->setText("2");
             return g.tap(settings->btnSkip);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(assets, 1);
        g.record().AddLight(2);
        auto* game = g.view<PanelGame>(UIID::PanelGame);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(g.tap(game->btnLight));
        auto* skills = g.waitFor<PanelSkills>(UIID::PanelSkills);
        ASSERT_NE(skills, nullptr);
        ASSERT_TRUE(g.tap(skills->btnUse));
        g.t->runFor(0.6);
        // Both signs of a running hint must be present first, or the checks for their absence
        // after leaving would pass without proving anything.
        ASSERT_TRUE(game->_hint && game->_hint->IsHinting());
        ASSERT_GT(g.outlinedCubes(), 0);

        ASSERT_TRUE(c.leave(g));
        // Frames run before the wait so that the tap can take effect; otherwise the level being
        // left might still count as ready.
        g.t->runFor(0.2);
        ASSERT_TRUE(g.waitForLevel());
        EXPECT_FALSE(game->_hint->IsHinting());
        EXPECT_EQ(g.outlinedCubes(), 0);
        // The bulb offers the next hint instead of "技能使用中！".
        const PanelTips* tips = g.view<PanelTips>(UIID::PanelTips);
        // The tips screen may not exist yet, which counts as zero. Only the difference matters, so
        // the view is looked up again after the tap in case that tap created it.
        const int tipsBefore = tips ? tips->shown : 0;
        ASSERT_TRUE(g.tap(game->btnLight));
        EXPECT_NE(g.waitFor<PanelSkills>(UIID::PanelSkills), nullptr);
        tips = g.view<PanelTips>(UIID::PanelTips);
        EXPECT_EQ(tips ? tips->shown : 0, tipsBefore);
    }
}

// Restarts the level while a refresh search is running, records the new attempt's arrow
// directions, and checks that they stay the same once the old search has had time to finish.
TEST_F(ShippedPlay, ARefreshSearchCutShortByARestartLeavesTheNewAttemptAlone) {
    Game g(assets, 1);
    g.record().AddMagic(1);
    auto* game = g.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    RefreshSkill* refresh = game->getComponent<RefreshSkill>();
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(g.tap(game->btnMagic));
    auto* skills = g.waitFor<PanelSkills>(UIID::PanelSkills);
    ASSERT_NE(skills, nullptr);
    // Capturing starts before the search does, so a completion message at any point up to the end
    // of the test would be seen.
    fx::Log::Capture log;
    ASSERT_TRUE(g.tap(skills->btnUse));
    ASSERT_TRUE(refresh->IsRefreshing());
    // Restarted while the indicator is still up.
    ASSERT_TRUE(g.runUntil([&] { return g.tap(game->btnRestart) && g.view<PanelRestart>(UIID::PanelRestart); }, 0.3));
    // The restart screen can exist before its button is active, so the second wait looks for the
    // button itself. Both waits are capped at 0.3 seconds to keep the restart within the search.
    PanelRestart* restart = nullptr;
    ASSERT_TRUE(g.runUntil([&] {
        restart = g.view<PanelRestart>(UIID::PanelRestart);
        return restart && restart->btnRestart && restart->btnRestart->node()->activeInHierarchy();
    }, 0.3));
    ASSERT_TRUE(refresh->IsRefreshing()) << "the search ended before the restart";
    ASSERT_TRUE(g.tap(restart->btnRestart));
    ASSERT_TRUE(g.waitForLevel());
    // Directions are taken in list order, skipping handles that no longer hold a cube. A turned
    // cube, a lost one or a changed order would therefore all make the two lists differ.
    std::vector<int> dirs;
    for (const auto& w : g.manager()->allCubes)
        if (const Cube* c = w.get()) dirs.push_back(c->Direction);
    g.t->runFor(2.0);
    EXPECT_FALSE(refresh->IsRefreshing());
    std::vector<int> after;
    for (const auto& w : g.manager()->allCubes)
        if (const Cube* c = w.get()) after.push_back(c->Direction);
    EXPECT_EQ(after, dirs) << "the old search's arrows landed on the new attempt";
    EXPECT_FALSE(log.contains(fx::LogLevel::Info, "刷新完成"));
}

// Zoom-in always enlarges and zoom-out always shrinks, however large the fit made the level, and
// both stop at 0.5x and 2.5x of the fitted scale.
TEST_F(ShippedPlay, ZoomFollowsTheFittedScaleWithTheWheelAndTwoFingers) {
    // Limits are multiples of the fitted scale, not absolute scales: a level fitted at 0.8 may go
    // from 0.4 to 2.0.
    constexpr float kMin = 0.5f, kMax = 2.5f;
    for (int level : {1, 3, 775}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Game g(assets, level);
        const float fitted = g.clusterScale();
        ASSERT_GT(fitted, 0.0f);
        EXPECT_FLOAT_EQ(g.manager()->FittedScale().x, fitted);
        const fx::vec2 centre = fx::vec2(g.t->app().screenSize()) * 0.5f;

        // The desktop's wheel, one notch a frame.
        g.t->app().input().mousePresent = true;
        g.t->input.mousePosition = centre;
        // The comparison allows equality because the scale stops changing once it reaches a limit.
        // The scroll value is written again before every frame.
        auto wheel = [&](float axis, int notches) {
            float last = g.clusterScale();
            for (int i = 0; i < notches; ++i) {
                g.t->input.scroll = axis;
                g.t->step();
                const float s = g.clusterScale();
                if (axis > 0) EXPECT_GE(s, last) << "notch " << i;
                else EXPECT_LE(s, last) << "notch " << i;
                last = s;
            }
        };
        // The first notch is tested apart from the helper, which would also accept no change at
        // all; here the scale must grow by more than one percent.
        g.t->input.scroll = 1.0f;
        g.t->step();
        EXPECT_GT(g.clusterScale(), fitted * 1.01f) << "the first notch in enlarges";
        wheel(1.0f, 60);
        EXPECT_NEAR(g.clusterScale(), kMax * fitted, 1e-4f * fitted);
        g.t->input.scroll = -1.0f;
        g.t->step();
        EXPECT_LT(g.clusterScale(), kMax * fitted * 0.99f) << "the first notch out shrinks";
        // Zooming out gets twice the notches because it crosses the whole range, from 2.5 down to
        // 0.5 of the fitted scale, while zooming in began at 1.
        wheel(-1.0f, 120);
        EXPECT_NEAR(g.clusterScale(), kMin * fitted, 1e-4f * fitted);
        g.t->app().input().mousePresent = false;

        // A phone's two fingers: spread apart, then pinched together.
        auto fingers = [&](float from, float to, int frames, bool moves) {
            // The distances are measured from the centre to each finger, so the gap is twice as
            // wide. Going from 40 to 300 in 40 frames moves each finger 6.5 pixels a frame and
            // widens the gap by 13.
            fx::vec2 a = centre - fx::vec2(from, 0), b = centre + fx::vec2(from, 0);
            g.t->touches({{1, fx::TouchPhase::Began, a, {0, 0}}, {2, fx::TouchPhase::Began, b, {0, 0}}});
            const float step = (to - from) / static_cast<float>(frames);
            float last = g.clusterScale();
            for (int i = 0; i < frames; ++i) {
                a -= fx::vec2(step, 0);
                b += fx::vec2(step, 0);
                g.t->touches({{1, fx::TouchPhase::Moved, a, {-step, 0}}, {2, fx::TouchPhase::Moved, b, {step, 0}}});
                const float s = g.clusterScale();
                if (step > 0) EXPECT_GE(s, last) << "frame " << i;
                else EXPECT_LE(s, last) << "frame " << i;
                // A strict change is asked only of a stroke known to start away from the limit it
                // heads for; later strokes may already be there.
                if (i == 0 && moves) {
                    if (step > 0) EXPECT_GT(s, last);
                    else EXPECT_LT(s, last);
                }
                last = s;
            }
            g.t->touches({{1, fx::TouchPhase::Ended, a, {0, 0}}, {2, fx::TouchPhase::Ended, b, {0, 0}}});
            // A frame without touches separates the strokes, so the next one begins with no finger
            // down.
            g.t->touches({});
        };
        // The wheel left the cluster at its smallest, so the first spread has the full range ahead
        // of it, and the pinches then start from the largest.
        for (int i = 0; i < 3; ++i) fingers(40, 300, 40, i == 0);
        EXPECT_NEAR(g.clusterScale(), kMax * fitted, 1e-4f * fitted);
        for (int i = 0; i < 3; ++i) fingers(300, 40, 40, i == 0);
        EXPECT_NEAR(g.clusterScale(), kMin * fitted, 1e-4f * fitted);
    }
}

}  // namespace
