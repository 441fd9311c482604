// The home screen: the daily challenge's lock, its level and its "done" mark, the count line,
// the start button and the set-up callback.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/data/Constants.h"
#include "game/screens/PanelHome.h"

namespace {

using fxtest::ScreenWorld;

// Each row sets up a record, opens the home screen and presses the daily button. The press either
// shows a tip and leaves the home screen open, or sets the challenge flag and level, opens the
// in-game screen and closes the home screen.
TEST(PanelHome, DailyButtonLockAndWhatPressingItDoes) {
    struct Case {
        int level, everyDay, wonToday;
        bool unlockedLook, completedLook;
        const char* tip;       // the message shown, or null when the challenge starts
        // Compared only when tip is null; the zeros in the tip rows are never read.
        int challengeLevel;
    };
    // Level 5 is still locked and level 6 is open. The last row looks unlocked at level 3 because
    // its record already holds challenge days and a win today, and that win blocks another start.
    const Case cases[] = {
        {5, 0, 0, false, false, "通过第5关后解锁！", 0},
        {6, 0, 0, true, false, nullptr, 1},
        {40, 30, 0, true, false, nullptr, 2},
        {3, 4, 1, true, true, "今日挑战已完成!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScreenWorld w;
        w.record().SetLevel(c.level);
        for (int i = 0; i < c.everyDay; ++i) w.record().AddeveryDay();
        w.record().SetDayChallenge(c.wonToday);
        // The flag is static and outlives each world; a row that starts the challenge leaves it
        // true for the next.
        Constants::IsDayChallenge = false;
        auto* home = w.open<PanelHome>(UIID::PanelHome);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->levelText->text, "第" + std::to_string(c.level) + "关");
        fx::Node* daily = home->btnDaily->node();
        EXPECT_EQ(daily->child(0)->activeSelf(), c.unlockedLook);
        EXPECT_EQ(daily->child(1)->activeSelf(), !c.unlockedLook);
        EXPECT_EQ(daily->find("completed")->activeSelf(), c.completedLook);

        ScreenWorld::press(home->btnDaily.get());
        w.t.runFor(0.3);
        if (c.tip) {
            // A probe records the panel's name, a colon and its message; the in-game screen is
            // opened without one, so nothing follows its colon.
            EXPECT_EQ(w.probesOpened(), (std::vector<std::string>{"PanelTips:" + std::string(c.tip)}));
            EXPECT_FALSE(Constants::IsDayChallenge);
            EXPECT_NE(w.mgr->GetViewById(UIID::PanelHome), nullptr);
        } else {
            EXPECT_TRUE(Constants::IsDayChallenge);
            EXPECT_EQ(Constants::ChallengeLevel, c.challengeLevel);
            EXPECT_EQ(w.probesOpened(), (std::vector<std::string>{"PanelGame:"}));
            EXPECT_EQ(w.mgr->GetViewById(UIID::PanelHome), nullptr);
        }
    }
    Constants::IsDayChallenge = false;
}

TEST(PanelHome, StartClearsTheChallengeOpensTheLevelAndCloses) {
    ScreenWorld w;
    // Both values start out opposite to what is expected. GameState is reset by opening the
    // screen, the challenge flag only by the press.
    Constants::IsDayChallenge = true;
    Constants::GameState = 1;
    auto* home = w.open<PanelHome>(UIID::PanelHome);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Constants::GameState, 0);
    ScreenWorld::press(home->btnStart.get());
    w.t.runFor(0.3);
    EXPECT_FALSE(Constants::IsDayChallenge);
    EXPECT_EQ(w.probesOpened(), (std::vector<std::string>{"PanelGame:"}));
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelGame)->fromId, UIID::PanelShop);
    EXPECT_EQ(w.count("CLOSEUI:PanelHome"), 1);
}

TEST(PanelHome, CountLineGrowsSixAMinuteSinceLocalMidnight) {
    ScreenWorld w;
    // The last second of the first minute: only whole minutes count, so the result is still zero.
    w.now = fxtest::LocalTime(2026, 3, 10, 0, 0) + std::chrono::seconds(59);
    EXPECT_EQ(PanelHome::CalculateMinuteCount(6), 0);
    auto* home = w.open<PanelHome>(UIID::PanelHome);
    EXPECT_EQ(home->countText->text, "今天仅<#FF0000>0<#43536C>人通关");
    w.now = fxtest::LocalTime(2026, 3, 10, 0, 1);
    // The label was written on opening and no frame has run since, so it is refreshed by hand.
    home->SetCounts();
    EXPECT_EQ(home->countText->text, "今天仅<#FF0000>6<#43536C>人通关");
    w.now = fxtest::LocalTime(2026, 3, 10, 23, 59);
    // 23:59 is 1439 minutes after midnight, and 1439 * 6 = 8634.
    EXPECT_EQ(PanelHome::CalculateMinuteCount(6), 8634);
}

}  // namespace
