// The victory screen opened through the UI manager over the in-game screen: gold, the next level,
// the way home, the song name, the rating prompt, interstitials and the leaderboard.
#include "LevelWorld.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelItemTips.h"
#include "game/screens/PanelRateBox.h"
#include "game/screens/PanelVictory.h"

namespace {
using leveltest::LevelWorld;

// Level `won` just won (the record already on the next one), its victory screen open.
PanelVictory* OpenAfterWin(LevelWorld& w, int won) {
    // The record names the next level to play, so winning level 5 leaves it at 6. The screen has
    // to step back by one to report the level just won, which the "score 5" check below relies on.
    w.record().SetLevel(won + 1);
    w.open(UIID::PanelVictory);
    w.runFor(0.4);  // past the pop-up
    return w.view<PanelVictory>(UIID::PanelVictory);
}

// Interstitials follow levels 7, 10, 13 and 16: the level must be at least 7 and a multiple of
// three away from it. Level 8 is one past 7 and shows none, while 10 is three past and does. The
// rating box belongs to level 5, where no interstitial competes with it.
TEST(PanelVictory, RatingAfterLevelFiveInterstitialsEveryThirdLevelFromSeven) {
    struct Case {
        int won;
        bool interstitial, rating;
    };
    for (const Case c : {Case{5, false, true}, Case{7, true, false}, Case{8, false, false}, Case{9, false, false}, Case{10, true, false},
                         Case{11, false, false}, Case{12, false, false}, Case{13, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.won));
        // A new world for each row starts the ad counts at zero, so each count covers a single
        // opening of the screen.
        LevelWorld w;
        ASSERT_NE(OpenAfterWin(w, c.won), nullptr);
        EXPECT_EQ(w.ads->count("interstitial"), c.interstitial ? 1 : 0);
        EXPECT_EQ(w.view<PanelRateBox>(UIID::PanelRateBox) != nullptr, c.rating);
        EXPECT_EQ(w.ads->count("score " + std::to_string(c.won)), 1);  // the level just won
        EXPECT_EQ(w.ads->count("banner on"), 1);
    }
    EXPECT_TRUE(PanelVictory::ShouldShowInterstitialAd(16));
    // Level 4 is also three steps from 7, but it lies below the start, so the remainder alone must
    // not decide.
    EXPECT_FALSE(PanelVictory::ShouldShowInterstitialAd(4));
}

// The same win as the first row of the table above, which does show the rating box. Only the
// challenge flag differs here.
TEST(PanelVictory, NoRatingPromptAfterTheFifthLevelInTheDailyChallenge) {
    LevelWorld w;
    Constants::IsDayChallenge = true;
    OpenAfterWin(w, 5);
    EXPECT_EQ(w.view<PanelRateBox>(UIID::PanelRateBox), nullptr);
    EXPECT_EQ(w.ads->count("interstitial"), 0);
    EXPECT_EQ(w.ads->count("event game dayChallenge"), 1);
}

TEST(PanelVictory, NextPaysFiveClaimFiftyAndOnlyOneOfThemCounts) {
    for (bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claim" : "next");
        LevelWorld w;
        // Both buttons lead on to level 4, so its file must exist before either is tapped. The
        // last check of the loop reads 4 from the in-game screen.
        w.writeLevel(4, leveltest::FreeLevel(2));
        w.record().SetLevel(3);
        w.writeLevel(3, leveltest::FreeLevel(1));
        w.playLevel();
        // One click clears this level. The victory screen is then opened by the game itself and
        // not by the helper above.
        w.gm->HandleCubeClick(w.cubes()[0]);
        w.runFor(1.5);
        auto* v = w.view<PanelVictory>(UIID::PanelVictory);
        ASSERT_NE(v, nullptr);
        // The screen is destroyed during the test, so its end is watched through a weak handle.
        // The plain pointer must not be used after that.
        fx::Weak<PanelVictory> alive(v);
        // Read once the victory screen is up, so the difference below is the button's pay alone: 5
        // for next, 50 for claim.
        const int gold = w.record().GetGoldNum();
        int loaded = 0;
        w.gm->OnNextLevel.Subscribe([&] { ++loaded; });
        // Each round taps one button and then tries the other, so both orders are covered. The
        // second tap must not find its button, or the player would be paid 55 and the level loaded
        // twice.
        IButton* first = claim ? v->btnClaim.get() : v->btnNext.get();
        IButton* second = claim ? v->btnNext.get() : v->btnClaim.get();
        ASSERT_TRUE(w.tap(first));
        EXPECT_FALSE(w.tap(second));  // the content is gone at once
        EXPECT_EQ(w.record().GetGoldNum(), gold + (claim ? 50 : 5));
        EXPECT_EQ(loaded, 1);
        auto* tips = w.view<PanelItemTips>(UIID::PanelItemTips);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->fromId, UIID::PanelShop);
        w.runFor(0.1);
        ASSERT_EQ(tips->_activeToasts.size(), 1u);
        EXPECT_EQ(tips->_activeToasts[0]->textLabel->text, claim ? "+50" : "+5");
        EXPECT_TRUE(alive);
        w.runFor(2.0);
        EXPECT_FALSE(alive);  // the delayed close
        EXPECT_EQ(w.view<PanelGame>(UIID::PanelGame)->_currentLevel, 4);
    }
}

// Claim and song both hang on a video. When it ends without a reward, the gold stays, the song
// button stays and the content is still there to go on with.
TEST(PanelVictory, AVideoThatGivesNothingChangesNothing) {
    LevelWorld w;
    w.ads->videoReward = false;
    auto* v = OpenAfterWin(w, 3);
    const int gold = w.record().GetGoldNum();
    ASSERT_TRUE(w.tap(v->btnClaim.get()));
    ASSERT_TRUE(w.tap(v->btnSong.get()));
    EXPECT_EQ(w.record().GetGoldNum(), gold);
    EXPECT_TRUE(v->btnSong->node()->activeSelf());
    EXPECT_FALSE(v->curSong->node()->parent()->activeSelf());
    EXPECT_TRUE(v->btnNext->node()->activeInHierarchy());
}

TEST(PanelVictory, TheSongNameShowsOnlyAfterACompletedVideo) {
    LevelWorld w;
    w.gm->melody.musicCfg = {MusicCfg{}};
    w.gm->melody.musicCfg[0].name = "小星星";
    auto* v = OpenAfterWin(w, 3);
    // Videos now stay unanswered until finishVideo, which gives the test a moment in which the
    // video has started but the name must still be hidden.
    w.ads->holdVideos = true;
    ASSERT_TRUE(w.tap(v->btnSong.get()));
    EXPECT_FALSE(v->curSong->node()->parent()->activeSelf());
    w.ads->finishVideo(true);
    EXPECT_FALSE(v->btnSong->node()->activeSelf());
    EXPECT_TRUE(v->curSong->node()->parent()->activeSelf());
    EXPECT_EQ(v->curSong->text, "小星星");
    EXPECT_EQ(w.ads->count("event pay showSongName"), 1);
}

TEST(PanelVictory, CloseAndHomePayNothingAndTheChallengeGoesHome) {
    {
        LevelWorld w;
        w.writeLevel(3, leveltest::FreeLevel(1));
        w.record().SetLevel(3);
        w.playLevel();
        auto* v = OpenAfterWin(w, 3);
        const int gold = w.record().GetGoldNum();
        EXPECT_FALSE(v->btnHome->node()->activeSelf());
        // Called directly, because the home button is hidden here and a tap could not reach it.
        v->OnHome(nullptr);  // outside the challenge it does nothing
        EXPECT_NE(w.view<PanelVictory>(UIID::PanelVictory), nullptr);
        ASSERT_TRUE(w.tap(v->btnClose.get()));
        w.runFor(0.3);
        EXPECT_EQ(w.record().GetGoldNum(), gold);
        EXPECT_EQ(w.view<PanelVictory>(UIID::PanelVictory), nullptr);
        EXPECT_EQ(w.view<PanelGame>(UIID::PanelGame), nullptr);
    }
    {
        LevelWorld w;
        Constants::IsDayChallenge = true;
        Constants::ChallengeLevel = 12;
        w.writeLevel(12, leveltest::FreeLevel(1), true);
        w.playLevel();
        // Read before the screen opens: opening it is what counts the day, before a button is
        // tapped.
        const int days = w.record().GetEveryDay();
        auto* v = OpenAfterWin(w, 3);
        EXPECT_FALSE(v->btnNext->node()->activeSelf());
        EXPECT_TRUE(v->btnHome->node()->activeSelf());
        EXPECT_EQ(w.record().GetEveryDay(), days + 1);
        EXPECT_EQ(w.record().GetDayChallenge(), 1);
        const int gold = w.record().GetGoldNum();
        // In the challenge the claim still pays its 50, but then clears the challenge flag and
        // goes home instead of on to another level.
        ASSERT_TRUE(w.tap(v->btnClaim.get()));
        EXPECT_EQ(w.record().GetGoldNum(), gold + 50);
        EXPECT_FALSE(Constants::IsDayChallenge);
        w.runFor(0.3);
        EXPECT_EQ(w.view<PanelGame>(UIID::PanelGame), nullptr);  // home
    }
}

}  // namespace
