// The restart, hard-level, tips, confirm and rate dialogs, opened through the UI manager.
#include "LevelWorld.h"
#include "game/platform/CloudSaveManager.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"
#include "game/screens/PanelRateBox.h"
#include "game/screens/PanelRestart.h"
#include "game/screens/PanelTips.h"

namespace {
using leveltest::LevelWorld;

// The dialog already open when the last cubes go (a bomb landing late): its restart would replay
// a level the record has already left, and the victory would open over it.
TEST(PanelRestart, AWinUnderTheOpenDialogRefusesItsRestart) {
    // The dialog is opened first and the level is won underneath it, so the tap on restart arrives
    // after the record has moved from 12 to 13. The refused restart must still close the dialog
    // and leave the way free for the victory.
    LevelWorld w;
    w.record().SetLevel(12);
    w.writeLevel(12, leveltest::FreeLevel(1));
    w.writeLevel(13, leveltest::FreeLevel(2));
    w.playLevel();
    w.open(UIID::PanelRestart, {}, UIID::PanelGame);
    w.runFor(0.4);
    auto* r = w.view<PanelRestart>(UIID::PanelRestart);
    ASSERT_NE(r, nullptr);
    int reloads = 0;
    // Subscribed only once the level is running and the dialog is up, so the counter sees nothing
    // but a reload caused from here on.
    w.gm->OnNextLevel.Subscribe([&] { ++reloads; });
    // The click goes straight to the game manager, not through the UI, so the open dialog cannot
    // swallow it. It takes the level's only cube and wins.
    w.gm->HandleCubeClick(w.cubes()[0]);
    // No frame has run since the click: the record advances within HandleCubeClick itself, well
    // before any victory screen shows.
    ASSERT_EQ(w.record().GetLevel(), 13);
    ASSERT_TRUE(w.tap(r->btnRestart.get()));
    // Longer than the one second between the last cube and the victory screen, so both the closing
    // and the victory have happened by the checks.
    w.runFor(1.2);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(w.view<PanelRestart>(UIID::PanelRestart), nullptr);
    EXPECT_NE(w.ui->GetViewById(UIID::PanelVictory), nullptr);
}

TEST(PanelRestart, NamesTheLevelAndPlaysItAgain) {
    LevelWorld w;
    w.record().SetLevel(12);
    w.writeLevel(12, leveltest::FreeLevel(3));
    w.playLevel();
    // Takes one cube and spends one move, so that the full counts checked after the restart can
    // only come from a fresh load.
    w.gm->HandleCubeClick(w.cubes()[2]);
    w.open(UIID::PanelRestart, {}, UIID::PanelGame);
    w.runFor(0.4);
    auto* r = w.view<PanelRestart>(UIID::PanelRestart);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(w.text(r->levelText), "关卡12");
    EXPECT_EQ(w.ads->count("banner on"), 1);
    ASSERT_TRUE(w.tap(r->btnRestart.get()));
    // The reload is spread over frames; the cubes and moves are read only once the level reports
    // itself ready.
    w.runUntil([&] { return w.gm->IsLevelReady(); });
    EXPECT_EQ(w.cubes().size(), 3u);
    // A free level grants its cube count plus 20 moves, here 3 + 20, so the move spent before the
    // restart is back.
    EXPECT_EQ(w.gm->GetMovesLeft(), 23);
    w.runFor(0.2);
    EXPECT_EQ(w.view<PanelRestart>(UIID::PanelRestart), nullptr);
    EXPECT_EQ(w.ads->count("banner off"), 1);

    // Only the flag changes and no challenge level is loaded: the dialog chooses its title from
    // the flag when it opens.
    Constants::IsDayChallenge = true;
    w.open(UIID::PanelRestart, {}, UIID::PanelGame);
    w.runFor(0.4);
    r = w.view<PanelRestart>(UIID::PanelRestart);
    EXPECT_EQ(w.text(r->levelText), "每日挑战");
    ASSERT_TRUE(w.tap(r->btnClose.get()));
    w.runFor(0.2);
    EXPECT_EQ(w.view<PanelRestart>(UIID::PanelRestart), nullptr);
}

TEST(PanelHard, FadesInAndOutAndIsGone2Point4SecondsAfterItAppeared) {
    LevelWorld w;
    w.writeLevel(10, leveltest::FreeLevel(1));
    w.record().SetLevel(10);
    w.open(UIID::PanelGame, {}, UIID::PanelHome);
    // Level 10 is a multiple of five, so opening the in-game screen brings the panel up by itself.
    // The poll stops on the frame that first finds it, which makes the time read below a close
    // starting point.
    w.runUntil([&] { return w.view<PanelHard>(UIID::PanelHard) != nullptr; }, 2.0);  // every fifth level
    auto* hard = w.view<PanelHard>(UIID::PanelHard);
    ASSERT_NE(hard, nullptr);
    const double shownAt = w.t->app().time().time;
    // The panel destroys itself during the test, so the raw pointer cannot be asked whether it
    // still exists. The weak handle turns false when it goes.
    fx::Weak<PanelHard> alive(hard);
    auto* group = hard->itemRectTransform->getComponent<fx::CanvasGroup>();
    w.runFor(0.1);
    // A tenth of a second in, the fade has not begun and alpha is exactly zero; at one second it
    // is full.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    w.runFor(0.9);
    EXPECT_NEAR(group->alpha, 1.0f, 0.02f);
    // The bound is only there to end a failing run. One second has already passed, so it allows
    // about five in all, and the next check holds the real figure of 2.4.
    w.runUntil([&] { return !alive; }, 4.0);
    EXPECT_NEAR(w.t->app().time().time - shownAt, 2.4, 0.05);
}

TEST(PanelHard, WithoutItsBannerItLogsAndNeverCloses) {
    LevelWorld w;
    fx::Log::Capture cap;
    // Replaces the panel's template in the world's asset folder with one that leaves the item
    // unassigned. The stream is a temporary, closed at the end of the statement, so the text is on
    // disk before the panel is opened.
    std::ofstream(w.assets.path() / "Interface/PanelHard.tpl")
        << R"({"root":{"name":"PanelHard","components":[{"type":"RectTransform"},{"type":"Canvas"},{"type":"PanelHard"}]}})";
    w.open(UIID::PanelHard);
    // More than twice the 2.4 seconds after which a complete panel is gone.
    w.runFor(5.0);
    EXPECT_TRUE(cap.contains("Item RectTransform未分配!"));
    EXPECT_NE(w.view<PanelHard>(UIID::PanelHard), nullptr);
}

TEST(PanelTips, ShowsMessagesOneAfterTheOtherForThreeSecondsEach) {
    LevelWorld w;
    w.open(UIID::PanelTips, {std::string("技能使用中！")}, UIID::PanelGame);
    w.runFor(0.3);
    w.open(UIID::PanelTips, {std::string("第二条消息")}, UIID::PanelGame);
    w.runFor(0.3);
    w.open(UIID::PanelTips, {std::string("一二三四五六七八九十一二三四")}, UIID::PanelGame);  // 14 characters
    auto* tips = w.view<PanelTips>(UIID::PanelTips);
    ASSERT_NE(tips, nullptr);
    // One item is rewritten for each message, so this pointer and the lambda below serve for the
    // whole test.
    fx::Node* item = tips->tipsParent->child(0);
    auto message = [&] { return item->child(0)->getComponent<fx::Text>()->text; };
    EXPECT_EQ(tips->shown, 1);
    EXPECT_EQ(message(), "技能使用中！");
    EXPECT_EQ(tips->bgItem->sizeDelta, tips->h60);
    // The message on show has already left the queue; only the two waiting ones are counted.
    EXPECT_EQ(tips->queue.size(), 2u);
    w.runFor(2.3);  // 2.9 s since the first began
    EXPECT_EQ(tips->shown, 1);
    // Now 3.1 seconds after the first message began, just past its three seconds, so the second
    // has taken its place.
    w.runFor(0.2);
    EXPECT_EQ(tips->shown, 2);
    EXPECT_EQ(message(), "第二条消息");
    w.runFor(3.0);
    EXPECT_EQ(tips->shown, 3);
    EXPECT_EQ(message(), "一二三四五六七八九十一二三四");
    // Fourteen characters need the taller background. Thirteen, tried at the end, still fit the
    // lower one, so the limit lies between them.
    EXPECT_EQ(tips->bgItem->sizeDelta, tips->h80);
    EXPECT_EQ(tips->tipsParent->childCount(), 1u);  // never two at once, so one item serves
    // The game's time scale does not slow the messages.
    w.t->app().time().timeScale = 0.0f;
    // The third message began about six seconds in and 6.1 have passed, so this run ends near 9.2,
    // just after its time is up.
    w.runFor(3.1);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_TRUE(tips->isCanPlay);
    EXPECT_NE(w.view<PanelTips>(UIID::PanelTips), nullptr);  // stays open, empty
    w.t->app().time().timeScale = 1.0f;

    w.open(UIID::PanelTips, {std::string("一二三四五六七八九十一二三")}, UIID::PanelGame);  // 13 characters
    // No frame runs between opening and this check: with the queue empty, the message is put up
    // during the call.
    EXPECT_EQ(tips->bgItem->sizeDelta, tips->h60);
}

TEST(PanelConfirm, ErasesTheDataAndQuitsEvenWhenTheCloudEraseFails) {
    for (bool cloudOk : {true, false}) {
        SCOPED_TRACE(cloudOk ? "cloud erased" : "cloud erase failed");
        // Each pass needs its own world, because the previous one has lost its data and its app
        // has been told to quit.
        LevelWorld w;
        fx::Log::Capture cap;
        // Must exist before the tap, since the cloud's answer is handed to its Instance further
        // down.
        CloudSaveManager::CreateOnOwnNode(w.t->app());
        w.record().AddGoldNum(70);
        w.open(UIID::PanelConfirm, {}, UIID::PanelGame);
        w.runFor(0.4);
        auto* c = w.view<PanelConfirm>(UIID::PanelConfirm);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->loadingMask->activeSelf());
        ASSERT_TRUE(w.tap(c->btnConfirm.get()));
        EXPECT_TRUE(c->loadingMask->activeSelf());
        // The quit waits for the cloud's answer, whereas the local data is already gone at this
        // point.
        EXPECT_FALSE(w.t->app().quitRequested());
        // The second argument is what GetString returns for an absent key, so getting it back
        // means the save was removed, not merely emptied.
        EXPECT_EQ(w.t->app().prefs().GetString("UserData", "<none>"), "<none>");
        // The test plays the host and delivers the answer by hand. Either answer ends in a quit;
        // only the logged line differs.
        CloudSaveManager::Instance->OnCloudDeleteResult(cloudOk ? "success" : "network down");
        EXPECT_TRUE(cap.contains(cloudOk ? "本地+云端全部清空" : "本地已清空，云端删除失败"));
        EXPECT_TRUE(w.t->app().quitRequested());
    }
}

TEST(PanelConfirm, CancelAndCloseOnlyClose) {
    for (bool cancel : {true, false}) {
        LevelWorld w;
        w.open(UIID::PanelConfirm, {}, UIID::PanelGame);
        w.runFor(0.4);
        auto* c = w.view<PanelConfirm>(UIID::PanelConfirm);
        ASSERT_TRUE(w.tap(cancel ? c->btnCancel.get() : c->btnClose.get()));
        w.runFor(0.2);
        EXPECT_EQ(w.view<PanelConfirm>(UIID::PanelConfirm), nullptr);
        EXPECT_FALSE(w.t->app().quitRequested());
        // The opposite of the confirm test: the key is still present, so leaving the dialog by
        // either button erased nothing.
        EXPECT_NE(w.t->app().prefs().GetString("UserData", "<none>"), "<none>");
    }
}

TEST(PanelRateBox, SubmitAsksTheHostAndBothButtonsReportEveryTime) {
    LevelWorld w;
    // Both rounds share one world, so a report sent only the first time would be counted once
    // instead of twice. The host is asked to rate on submit alone, hence two requests for four
    // openings.
    for (int round = 0; round < 2; ++round) {
        w.open(UIID::PanelRateBox);
        w.runFor(0.4);
        ASSERT_TRUE(w.tap(w.view<PanelRateBox>(UIID::PanelRateBox)->btnSubmit.get()));
        w.runFor(0.2);
        EXPECT_EQ(w.view<PanelRateBox>(UIID::PanelRateBox), nullptr);
        w.open(UIID::PanelRateBox);
        w.runFor(0.4);
        ASSERT_TRUE(w.tap(w.view<PanelRateBox>(UIID::PanelRateBox)->btnCancel.get()));
        w.runFor(0.2);
    }
    EXPECT_EQ(w.ads->count("rate 1"), 2);
    EXPECT_EQ(w.ads->count("event game RateBoxSubmit"), 2);
    EXPECT_EQ(w.ads->count("event game RateBoxCancel"), 2);
}

}  // namespace
