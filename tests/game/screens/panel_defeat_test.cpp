// The defeat screen over the in-game screen: the grant, the revive for a video, giving up, the
// one interstitial of a run and the events with the main-sequence level.
#include "Drawn.h"
#include "LevelWorld.h"
#include "game/screens/PanelDefeat.h"
#include "game/screens/PanelGame.h"

namespace {
using leveltest::LevelWorld;

// Plays level 1 of `cubes` blocked cubes (`props` of them props) down to its last move.
PanelDefeat* LoseWith(LevelWorld& w, int cubes, int props = 0) {
    // Written under the record's current level, which is the one playLevel loads.
    w.writeLevel(w.record().GetLevel(), leveltest::BlockedLevel(cubes + props));
    w.playLevel();
    auto all = w.cubes();
    // The last cubes become props, so all[0] stays an ordinary blocked cube for the click below.
    for (int i = 0; i < props; ++i) all[static_cast<size_t>(cubes + i)]->IsProps = true;
    // Leaves exactly one move whatever the level granted: with 25 left it adds -24.
    w.gm->AddMoves(-(w.gm->GetMovesLeft() - 1));
    // A blocked cube stays where it is but the move is spent, so the level is lost with every cube
    // still in place.
    w.gm->HandleCubeClick(all[0]);
    w.runFor(0.4);
    return w.view<PanelDefeat>(UIID::PanelDefeat);
}

TEST(PanelDefeat, ThreeCubesLeftGiveEightMovesAfterTheVideo) {
    LevelWorld w;
    // Five cubes, two of them props: the grant is the 3 that count plus 5, which makes 8.
    auto* d = LoseWith(w, 3, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w.text(d->addMoveText), "+8步数");
    // Keeps the video pending until finishVideo, so the state between the tap and the reward can
    // be checked.
    w.ads->holdVideos = true;
    ASSERT_TRUE(w.tap(d->btnRevive.get()));
    EXPECT_EQ(w.gm->GetMovesLeft(), 0);  // nothing before the video has run
    w.ads->finishVideo(true);
    EXPECT_EQ(w.gm->GetMovesLeft(), 8);
    EXPECT_EQ(w.ads->count("event pay ad_revive_1"), 1);
    w.runFor(0.2);
    EXPECT_EQ(w.view<PanelDefeat>(UIID::PanelDefeat), nullptr);
}

TEST(PanelDefeat, AVideoWithoutRewardLeavesTheScreenOpen) {
    LevelWorld w;
    w.ads->videoReward = false;
    auto* d = LoseWith(w, 3);
    ASSERT_TRUE(w.tap(d->btnRevive.get()));
    w.runFor(0.2);
    // The same panel as before, not a new one opened in its place, so the player can try again.
    EXPECT_EQ(w.view<PanelDefeat>(UIID::PanelDefeat), d);
    EXPECT_EQ(w.gm->GetMovesLeft(), 0);
    EXPECT_EQ(w.ads->count("event pay ad_revive_1"), 0);
}

TEST(PanelDefeat, TheNoAdToastOfAFailedReviveCoversNoLabelOrButtonAtTwoPhoneSizes) {
    for (const fx::ivec2 size : {fx::ivec2(450, 800), fx::ivec2(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        LevelWorld w(size);
        w.ads->videoReward = false;
        // 27 cubes plus 5 give a grant of 32, which makes the label longer than the single-digit
        // grants do.
        auto* d = LoseWith(w, 27);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(w.tap(d->btnRevive.get()));
        // What the ads manager opens when a reward video fails.
        w.open(UIID::PanelToast, {std::string("No Ad")});
        w.runFor(0.3);
        fx::Scene& scene = w.t->scene();
        // Exactly one match is required, because its canvas is used below to tell the toast's own
        // drawing from everything else.
        const auto toast = fxtest::DrawnTexts(scene, "No Ad");
        ASSERT_EQ(toast.size(), 1u);
        ASSERT_EQ(fxtest::DrawnTexts(scene, "+32步数").size(), 1u);
        BaseUI* panel = w.ui->GetViewById(UIID::PanelToast);
        ASSERT_NE(panel, nullptr);
        // Everything drawn under the toast panel, background included, so the text alone being
        // clear of the labels is not enough.
        const auto pill = fxtest::DrawnUnder(scene, panel->node());
        // The window size in pixels, which is what the drawn rectangles are measured against.
        const fx::vec2 screen = fx::vec2(size);
        for (const fxtest::Drawn& other : fxtest::DrawnUi(scene)) {
            if (other.canvas == toast[0].canvas) continue;
            const bool button = other.node->getComponent<IButton>() != nullptr;
            if (!other.isText && !button) continue;  // panels and masks may lie under it
            for (const fxtest::Drawn& p : pill) EXPECT_FALSE(fxtest::Overlaps(p.rect, other.rect)) << "over " << other.node->name << " " << other.text;
        }
        for (const fxtest::Drawn& p : pill) {
            EXPECT_GE(p.rect.min.y, -0.5f);
            EXPECT_LE(p.rect.max.y, screen.y + 0.5f);
        }
    }
}

TEST(PanelDefeat, OnlyTheFirstDefeatOfARunShowsAnInterstitial) {
    LevelWorld w;
    auto* d = LoseWith(w, 3);
    EXPECT_EQ(w.ads->count("interstitial"), 1);
    // The count is kept in a static and not in the panel, so it survives the panel's closing
    // between the two defeats.
    EXPECT_EQ(Constants::defeatAdCount, 1);
    ASSERT_TRUE(w.tap(d->btnRevive.get()));
    w.runFor(0.2);
    // Lost again in the same level: a new grant, no interstitial.
    w.gm->AddMoves(-(w.gm->GetMovesLeft() - 1));
    // The blocked cubes are all still there, so the same click loses again once the revived moves
    // are down to one.
    w.gm->HandleCubeClick(w.cubes()[0]);
    w.runFor(0.4);
    d = w.view<PanelDefeat>(UIID::PanelDefeat);
    ASSERT_NE(d, nullptr);
    // Worked out afresh from the three remaining cubes, not added to the first grant.
    EXPECT_EQ(d->addMoves, 8);
    EXPECT_EQ(w.ads->count("interstitial"), 1);
    // The lose event is sent for both defeats, while the interstitial count stays at one.
    EXPECT_EQ(w.ads->count("event game lose_1"), 2);
}

TEST(PanelDefeat, EventsCarryTheMainLevelAlsoInTheChallengeAndGivingUpGoesHome) {
    LevelWorld w;
    w.record().SetLevel(12);
    Constants::IsDayChallenge = true;
    Constants::ChallengeLevel = 3;
    // Written as a challenge level, which LoseWith cannot do, so the steps to the defeat are
    // repeated here. Record level 12 and challenge 3 differ on purpose: the event must read
    // lose_12, not lose_3.
    w.writeLevel(3, leveltest::BlockedLevel(3), true);
    w.playLevel();
    w.gm->AddMoves(-(w.gm->GetMovesLeft() - 1));
    w.gm->HandleCubeClick(w.cubes()[0]);
    w.runFor(0.4);
    auto* d = w.view<PanelDefeat>(UIID::PanelDefeat);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w.ads->count("event game lose_12"), 1);
    ASSERT_TRUE(w.tap(d->btnClose.get()));
    w.runFor(0.3);
    EXPECT_EQ(w.view<PanelDefeat>(UIID::PanelDefeat), nullptr);
    EXPECT_EQ(w.view<PanelGame>(UIID::PanelGame), nullptr);
    // Giving up closes the in-game screen too, and the cubes go with it.
    EXPECT_EQ(w.gm->cubeRoot->childCount(), 0u);
    EXPECT_EQ(w.ads->count("banner off"), 1);
}

}  // namespace
