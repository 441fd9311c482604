// The in-game screen through the UI manager on a real play field: labels, moves, progress, the
// aid buttons, and the way from the last move to the victory and defeat screens.
#include "Drawn.h"
#include "LevelWorld.h"
#include "game/aids/BombSkill.h"
#include "game/aids/HintSkill.h"
#include "game/screens/PanelDefeat.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelTips.h"
#include "game/screens/PanelVictory.h"

namespace {
using leveltest::LevelWorld;

TEST(PanelGame, LabelsTheMainLevelAndTheDailyChallenge) {
    LevelWorld w;
    w.writeLevel(7, leveltest::FreeLevel(2));
    w.writeLevel(12, leveltest::FreeLevel(2), true);
    w.record().SetLevel(7);
    w.playLevel();
    auto* game = w.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(w.text(game->levelText), "第 7 关");
    EXPECT_EQ(Constants::GameState, 1);
    EXPECT_EQ(w.text(game->movesText), "22");
    EXPECT_EQ(w.text(game->totalCubeText), "2");

    // The challenge is shown by its day; the same screen reloads it.
    Constants::IsDayChallenge = true;
    Constants::ChallengeLevel = 12;
    w.gm->NextLevel(12);
    EXPECT_EQ(w.text(game->levelText), "每日挑战-第12天");
    w.runUntil([&] { return w.gm->IsLevelReady(); });
    w.ui->CloseViewById(UIID::PanelGame);
    EXPECT_EQ(Constants::GameState, 0);
    w.runFor(0.1);
    EXPECT_EQ(w.gm->cubeRoot->childCount(), 0u);  // the cluster goes with the screen
}

TEST(PanelGame, CountsRemovalsByTapAndByBombTowardsTheProgress) {
    LevelWorld w;
    w.writeLevel(1, leveltest::FreeLevel(40));
    w.playLevel();
    auto* game = w.view<PanelGame>(UIID::PanelGame);
    EXPECT_EQ(w.text(game->curCubeText), "0");
    EXPECT_EQ(w.text(game->totalCubeText), "40");
    EXPECT_FLOAT_EQ(game->progressFill->fillAmount, 0.0f);
    auto cubes = w.cubes();
    // Eight taps from the top of the column, two cubes taken the way the bomb takes them.
    for (int i = 0; i < 8; ++i) w.gm->HandleCubeClick(cubes[39 - i]);
    for (int i = 0; i < 2; ++i) {
        w.gm->RemoveCubeFromList(cubes[i]);
        w.gm->NotifyCubeRemoved(cubes[i]);
    }
    EXPECT_EQ(w.text(game->curCubeText), "10");
    EXPECT_EQ(w.text(game->totalCubeText), "40");
    EXPECT_FLOAT_EQ(game->progressFill->fillAmount, 0.25f);
    EXPECT_EQ(w.text(game->movesText), "52");  // 40 + 20, eight taps
}

TEST(PanelGame, TheVictoryScreenOpensOneSecondAfterTheLastCube) {
    LevelWorld w;
    w.writeLevel(3, leveltest::FreeLevel(1));
    w.record().SetLevel(3);
    w.playLevel();
    w.gm->HandleCubeClick(w.cubes()[0]);
    EXPECT_EQ(w.record().GetLevel(), 4);
    w.runFor(0.95);
    EXPECT_EQ(w.view<PanelVictory>(UIID::PanelVictory), nullptr);
    w.runFor(0.2);
    EXPECT_NE(w.view<PanelVictory>(UIID::PanelVictory), nullptr);
    EXPECT_NE(w.view<PanelGame>(UIID::PanelGame), nullptr);  // it stays behind for the next level
}

TEST(PanelGame, TheVictoryOpensOnlyOverTheWonLevelWhileTheScreenIsOpen) {
    struct Case {
        const char* what;
        std::function<void(LevelWorld&)> inside;  // done half a second after the win
    };
    const Case cases[] = {
        {"another level started", [](LevelWorld& w) { w.gm->NextLevel(5); }},
        {"the in-game screen closed", [](LevelWorld& w) { w.ui->CloseViewById(UIID::PanelGame); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        w.writeLevel(3, leveltest::FreeLevel(1));
        w.writeLevel(5, leveltest::FreeLevel(2));
        w.record().SetLevel(3);
        w.playLevel();
        w.gm->HandleCubeClick(w.cubes()[0]);
        w.runFor(0.5);
        c.inside(w);
        w.runFor(1.0);
        EXPECT_EQ(w.view<PanelVictory>(UIID::PanelVictory), nullptr);
    }
}

TEST(PanelGame, TheComboHidesWhenADialogOpensOverTheLevel) {
    LevelWorld w;
    w.writeLevel(1, leveltest::FreeLevel(6));
    w.playLevel();
    auto* game = w.view<PanelGame>(UIID::PanelGame);
    auto cubes = w.cubes();
    w.gm->HandleCubeClick(cubes[5]);
    w.gm->HandleCubeClick(cubes[4]);
    w.runFor(0.4);
    EXPECT_EQ(fxtest::DrawnTexts(w.t->scene(), "x2").size(), 1u);
    ASSERT_TRUE(w.tap(game->btnSettings.get()));
    w.runFor(0.4);
    ASSERT_NE(w.ui->GetViewById(UIID::PanelSettings), nullptr);
    EXPECT_TRUE(fxtest::DrawnTexts(w.t->scene(), "x2").empty()) << "not even faintly behind the dialog";
    // A tip over the level is no dialog: the next combo shows under it.
    w.ui->CloseViewById(UIID::PanelSettings);
    w.runFor(0.4);
    w.gm->HandleCubeClick(cubes[3]);
    w.open(UIID::PanelTips, {std::string("技能使用中！")}, UIID::PanelGame);
    w.runFor(0.3);
    EXPECT_EQ(fxtest::DrawnTexts(w.t->scene(), "x3").size(), 1u);
}

TEST(PanelGame, ALossOffersTheCubesLeftPlusFiveAndTheReviveAddsThem) {
    LevelWorld w;
    w.writeLevel(1, leveltest::BlockedLevel(11));
    w.playLevel();
    auto cubes = w.cubes();
    ASSERT_EQ(cubes.size(), 11u);
    cubes[9]->IsProps = cubes[10]->IsProps = true;  // props are not counted
    w.gm->AddMoves(-(w.gm->GetMovesLeft() - 1));
    w.gm->HandleCubeClick(cubes[0]);  // blocked: the last move goes
    w.runFor(0.1);
    auto* defeat = w.view<PanelDefeat>(UIID::PanelDefeat);
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->addMoves, 14);
    EXPECT_EQ(w.text(defeat->addMoveText), "+14步数");
    w.runFor(0.4);
    ASSERT_TRUE(w.tap(defeat->btnRevive.get()));
    EXPECT_EQ(w.gm->GetMovesLeft(), 14);
    EXPECT_EQ(w.text(w.view<PanelGame>(UIID::PanelGame)->movesText), "14");
    EXPECT_EQ(w.gm->PendingBumpCount(), 0u);  // the bumps of the last tap are cancelled
    w.runFor(0.2);
    EXPECT_EQ(w.view<PanelDefeat>(UIID::PanelDefeat), nullptr);
}

TEST(PanelGame, TheAidButtonsShowTheStocksAndRedrawOnRefreshBtnInfo) {
    LevelWorld w;
    w.writeLevel(1, leveltest::FreeLevel(3));
    w.record().AddBomb(2);
    w.playLevel();
    auto* game = w.view<PanelGame>(UIID::PanelGame);
    auto count = [](IButton* b) { return b->node()->find("num")->child(0)->getComponent<fx::Text>()->text; };
    EXPECT_EQ(count(game->btnBomb.get()), "2");
    EXPECT_EQ(count(game->btnLight.get()), "0");
    w.record().AddLight(3);
    EventMgr::Instance->DispatchEvent(EventName::RefreshBtnInfo, {});
    EXPECT_EQ(count(game->btnLight.get()), "3");
}

TEST(PanelGame, TheBombAndLightButtonsOfARunningAidSaySoInsteadOfOpeningTheSkillScreen) {
    LevelWorld w;
    w.writeLevel(1, leveltest::FreeLevel(12));
    w.playLevel();
    auto* game = w.view<PanelGame>(UIID::PanelGame);
    auto* hint = game->getComponent<HintSkill>();
    auto* bomb = game->getComponent<BombSkill>();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(bomb, nullptr);
    game->UseSkill(SkillType::Light);  // what the skill screen calls once the hint is paid for
    ASSERT_TRUE(hint->IsHinting());
    ASSERT_TRUE(w.tap(game->btnLight.get()));
    game->UseSkill(SkillType::Bomb);
    ASSERT_TRUE(bomb->IsBombing());
    ASSERT_TRUE(w.tap(game->btnBomb.get()));
    w.runFor(0.1);
    auto* tips = w.view<PanelTips>(UIID::PanelTips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->tipsParent->child(0)->child(0)->getComponent<fx::Text>()->text, "技能使用中！");
    EXPECT_EQ(tips->queue.size(), 1u);  // the second one waits its turn
    EXPECT_EQ(w.ui->GetViewById(UIID::PanelSkills), nullptr);
    // Without a running aid the button opens the skill screen.
    w.runFor(1.0);
    ASSERT_FALSE(bomb->IsBombing());
    ASSERT_TRUE(w.tap(game->btnBomb.get()));
    w.runFor(0.1);
    EXPECT_NE(w.ui->GetViewById(UIID::PanelSkills), nullptr);
}

}  // namespace
