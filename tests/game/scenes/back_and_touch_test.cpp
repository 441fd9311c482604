// The shipped game under a back request and under fingers on screens of every pixel ratio: the
// input arrives as the platforms hand it over, through the pointer coalescer both mappers feed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ShippedGameWorld.h"
#include "engine/input/PointerCoalescer.h"
#include "engine/math/Math.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelSettings.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;
using E = fx::InputEvent;

// Frames of platform events for the game, then the scripted input back.
void Frames(Game& g, fx::PointerCoalescer& pc, const std::vector<std::vector<E>>& frames) {
    g.t->app().setInputSource(&pc);
    for (const auto& f : frames) {
        for (const E& e : f) pc.push(e);
        g.t->step();
    }
    g.t->app().setInputSource(&g.t->input);
}

struct BackKind {
    const char* name;
    E event;
};
void PrintTo(const BackKind& b, std::ostream* os) { *os << b.name; }
const BackKind kBacks[] = {{"Escape", E::KeyDown(fx::Key::Escape)}, {"the page's back gesture", E::Back()}};

class Back : public ::testing::TestWithParam<BackKind> {
protected:
    static inline ShippedLevels* assets = nullptr;
    static void SetUpTestSuite() { assets = new ShippedLevels; }
    static void TearDownTestSuite() {
        delete assets;
        assets = nullptr;
    }
    void back(Game& g) {
        fx::PointerCoalescer pc;
        Frames(g, pc, {{GetParam().event}});
        g.t->runFor(0.6);  // an opening or closing animation
    }
    static bool open(Game& g, UIID id) { return g.view<BaseUI>(id) != nullptr; }
};

TEST_P(Back, InPlayItOpensTheSettingsAndClosesOnlyTheTopDialog) {
    Game g(*assets, 2);
    const int moves = g.manager()->GetMovesLeft();
    back(g);
    ASSERT_NE(g.view<PanelSettings>(UIID::PanelSettings), nullptr) << "no dialog: the in-game screen's settings open";
    // A dialog over the settings: the back closes it and leaves the settings open.
    ASSERT_TRUE(g.tap(g.view<PanelSettings>(UIID::PanelSettings)->btnClear));
    ASSERT_NE(g.waitFor<PanelConfirm>(UIID::PanelConfirm), nullptr);
    EXPECT_FALSE(g.view<PanelConfirm>(UIID::PanelConfirm)->LeavesTheGame());
    back(g);
    EXPECT_FALSE(open(g, UIID::PanelConfirm));
    EXPECT_TRUE(open(g, UIID::PanelSettings));
    EXPECT_FALSE(g.t->app().quitRequested());
    back(g);
    EXPECT_FALSE(open(g, UIID::PanelSettings));
    EXPECT_TRUE(open(g, UIID::PanelGame));
    EXPECT_TRUE(g.manager()->IsLevelReady());
    EXPECT_EQ(g.manager()->GetMovesLeft(), moves);
    EXPECT_EQ(g.record().GetLevel(), 2);  // nothing was erased
    EXPECT_FALSE(g.t->app().quitRequested());
}

TEST_P(Back, AFieldBeingTypedIntoKeepsItsDialogOpen) {
    Game g(*assets, 2);
    back(g);
    PanelSettings* settings = g.view<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->_exchangeField);
    settings->_exchangeField->ActivateInputField();
    g.t->step();
    ASSERT_TRUE(settings->_exchangeField->isFocused());
    back(g);
    EXPECT_TRUE(open(g, UIID::PanelSettings));
    if (settings->_exchangeField->isFocused()) settings->_exchangeField->DeactivateInputField();
    g.t->step();
    back(g);
    EXPECT_FALSE(open(g, UIID::PanelSettings));
}

TEST_P(Back, OnTheHomeScreenItAsksBeforeLeaving) {
    Game g(*assets, 2);
    back(g);
    ASSERT_TRUE(g.tap(g.view<PanelSettings>(UIID::PanelSettings)->btnBack));
    ASSERT_NE(g.waitFor<PanelHome>(UIID::PanelHome), nullptr);
    g.t->runFor(1.0);
    ASSERT_FALSE(open(g, UIID::PanelSettings));

    // No: the question closes, home stays. A second back on the question is a no as well.
    back(g);
    PanelConfirm* ask = g.view<PanelConfirm>(UIID::PanelConfirm);
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->LeavesTheGame());
    ASSERT_TRUE(ask->message);
    EXPECT_EQ(ask->message->text, "确定要退出游戏吗？");
    ASSERT_TRUE(g.tap(ask->btnCancel));
    g.t->runFor(0.6);
    EXPECT_FALSE(open(g, UIID::PanelConfirm));
    back(g);
    ASSERT_TRUE(open(g, UIID::PanelConfirm));
    back(g);
    EXPECT_FALSE(open(g, UIID::PanelConfirm));
    EXPECT_TRUE(open(g, UIID::PanelHome));
    EXPECT_FALSE(g.t->app().quitRequested());

    // Yes: the game quits, the player's record untouched.
    back(g);
    ask = g.view<PanelConfirm>(UIID::PanelConfirm);
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(g.tap(ask->btnConfirm));
    EXPECT_TRUE(g.runUntil([&] { return g.t->app().quitRequested(); }, 1.0));
    EXPECT_EQ(g.record().GetLevel(), 2);
}

INSTANTIATE_TEST_SUITE_P(ShippedGame, Back, ::testing::ValuesIn(kBacks), [](const auto& info) {
    std::string n;
    for (char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

// A finger on the shipped level 1 at pixel ratios 1, 2 and 3: positions are device pixels, the
// same gesture in points each time.
TEST(ShippedGameTouch, TheSameDriftInPointsIsATapAndTheSameDragTurnsAlikeAtEveryRatio) {
    ShippedLevels assets;
    float firstTurn = -1.0f;
    for (float ratio : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        Game g(assets, 1);
        CubeGameManager* gm = g.manager();
        ASSERT_NE(gm, nullptr);
        fx::PointerCoalescer pc;
        pc.setPixelRatio(ratio);

        // A tap on a free cube drifting 6 points away and back is still a tap: the cube leaves.
        const std::vector<Cube*> free = gm->GetCubesNotBlocked();
        ASSERT_FALSE(free.empty());
        const fx::vec2 at(gm->sceneCamera->WorldToScreenPoint(free[0]->node()->position()));
        const fx::vec2 drift = fx::vec2(6.0f, 0.0f) * ratio;
        const int moves = gm->GetMovesLeft();
        Frames(g, pc, {{E::FingerDown(7, at)}, {E::FingerMove(7, at + drift * 0.5f)}, {E::FingerMove(7, at + drift)}, {E::FingerMove(7, at)}, {E::FingerUp(7, at)}});
        EXPECT_EQ(gm->GetMovesLeft(), moves - 1) << "the drift counted as a turn";
        g.t->runFor(1.5);  // the cube flies off

        // A 60-point drag in ten frames, released: the same turn, coasting included.
        const fx::quat before = gm->cubeRoot->localRotation();
        const fx::vec2 from = fx::vec2(g.t->app().screenSize()) * 0.5f;
        std::vector<std::vector<E>> drag{{E::FingerDown(8, from)}};
        for (int i = 1; i <= 10; ++i) drag.push_back({E::FingerMove(8, from + fx::vec2(6.0f * ratio * static_cast<float>(i), 0.0f))});
        drag.push_back({E::FingerUp(8, from + fx::vec2(60.0f * ratio, 0.0f))});
        Frames(g, pc, drag);
        g.t->runFor(2.0);
        EXPECT_EQ(gm->GetMovesLeft(), moves - 1) << "the drag counted as a tap";
        const float turn = fx::AngleBetween(gm->cubeRoot->localRotation(), before);
        EXPECT_GT(turn, 60 * 0.3f * 0.01f * fx::kRad2Deg);  // the drag itself, then the coasting
        if (firstTurn < 0)
            firstTurn = turn;
        else
            EXPECT_NEAR(turn, firstTurn, 0.01f);
    }
}

}  // namespace
