// The top bar: the out-cubic count-up of a gain with its coins, a gain during a count-up, a
// spend during one, and the gold display following the screens that open and close.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/screens/CoinFlyEffect.h"
#include "game/screens/PanelTop.h"

namespace {

using fxtest::ScreenWorld;

struct TopWorld : ScreenWorld {
    TopWorld() {
        record().AddGoldNum(100);
        top = open<PanelTop>(UIID::PanelTop);
    }
    int shown() const { return std::stoi(top->coinText->text); }
    // Coins of the bar's own flight in the air.
    int flying() const {
        const auto fly = top->node()->getComponentsInChildren<CoinFlyEffect>(true);
        int n = 0;
        if (!fly.empty())
            for (const auto& c : fly.front()->mPool) n += c && c->activeInHierarchy();
        return n;
    }
    PanelTop* top = nullptr;
};

TEST(PanelTop, AGainCountsUpInTwoSecondsWithTenCoins) {
    TopWorld w;
    ASSERT_NE(w.top, nullptr);
    EXPECT_EQ(w.shown(), 100);
    w.record().AddGoldNum(50);
    EXPECT_EQ(w.flying(), 10);
    w.t.runFor(0.5);
    const int early = w.shown();
    EXPECT_GT(early, 125);  // out-cubic: most of the way early on
    EXPECT_LT(early, 150);
    w.t.runFor(1.55);
    EXPECT_EQ(w.shown(), 150);
    EXPECT_EQ(w.top->mRealCoinValue, 150);
}

TEST(PanelTop, ASecondGainRestartsFromTheShownNumber) {
    TopWorld w;
    w.record().AddGoldNum(50);
    w.t.runFor(1.0);
    const int atOneSecond = w.shown();
    EXPECT_NEAR(atOneSecond, 144, 1);
    w.record().AddGoldNum(30);
    EXPECT_EQ(w.flying(), 20);  // the first ten are still on their way
    w.t.step();
    EXPECT_GE(w.shown(), atOneSecond);
    w.t.runFor(1.9);
    EXPECT_LT(w.shown(), 180);
    w.t.runFor(0.2);
    EXPECT_EQ(w.shown(), 180);
}

TEST(PanelTop, ASpendDuringACountUpShowsAtOnceAndTheCountUpEndsOnTheBalance) {
    TopWorld w;
    w.record().AddGoldNum(50);
    w.t.runFor(0.5);
    w.record().SubGoldNum(20);
    EXPECT_EQ(w.shown(), 130);
    w.t.runFor(0.1);
    EXPECT_GT(w.shown(), 130);  // the running count-up writes its own values
    w.t.runFor(1.5);
    EXPECT_EQ(w.shown(), 130);
    EXPECT_EQ(w.flying(), 10);  // the spend flies none
}

TEST(PanelTop, GoldShowsOverHomeAndVictoryAndHidesDuringALevel) {
    TopWorld w;
    fx::Node* gold = w.top->goldPanel.get();
    ASSERT_NE(gold, nullptr);
    struct Step {
        EventName e;
        UIID id;
        bool shown;
    };
    gold->setActive(false);
    const Step steps[] = {
        {EventName::OPENUI, UIID::PanelHome, true},   {EventName::OPENUI, UIID::PanelShop, true},
        {EventName::OPENUI, UIID::PanelGame, false},  {EventName::OPENUI, UIID::PanelTips, false},
        {EventName::CLOSEUI, UIID::PanelGame, true},  {EventName::CLOSEUI, UIID::PanelHome, false},
        {EventName::OPENUI, UIID::PanelVictory, true}, {EventName::CLOSEUI, UIID::PanelVictory, false},
    };
    for (const Step& s : steps) {
        EventMgr::Instance->DispatchEvent(s.e, {s.id});
        EXPECT_EQ(gold->activeSelf(), s.shown) << EventNameText(s.e) << " " << UIIDName(s.id);
    }
    ScreenWorld::press(w.top->btnGold.get());
    w.t.runFor(0.5);
    EXPECT_NE(w.mgr->GetViewById(UIID::PanelShop), nullptr);
}

}  // namespace
