// The shop: buying an aid for gold, too little gold, gold for videos, buttons beyond the table.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/screens/PanelShop.h"

namespace {

using fxtest::ScreenWorld;

// The bomb costs 50, so the price may use up the gold to the last coin: 50 - 50 = 0. The banner
// lasts as long as the shop, shown once on opening and hidden once on closing.
TEST(PanelShop, BuyingABombWithExactlyEnoughGold) {
    ScreenWorld w;
    w.record().AddGoldNum(50);
    auto* shop = w.open<PanelShop>(UIID::PanelShop, UIID::PanelHome);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->items.size(), 4u);
    EXPECT_EQ(w.host.banners, 1);
    ScreenWorld::press(shop->items[2].get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetGoldNum(), 0);
    EXPECT_EQ(w.record().GetBomb(), 1);
    EXPECT_EQ(w.toasts, (std::vector<ToastList>{{{true, 2, 1}}}));
    ScreenWorld::press(shop->btnBack.get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.host.bannersHidden, 1);
}

TEST(PanelShop, TooLittleGoldShowsTheTipAndChangesNothing) {
    ScreenWorld w;
    // One coin short of the 50 that sufficed above.
    w.record().AddGoldNum(49);
    auto* shop = w.open<PanelShop>(UIID::PanelShop);
    const int magic = w.record().GetMagic();
    shop->OnItemClick(3);
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetGoldNum(), 49);
    EXPECT_EQ(w.record().GetMagic(), magic);
    EXPECT_TRUE(w.toasts.empty());
    EXPECT_EQ(w.probesOpened(), (std::vector<std::string>{"PanelTips:金币不足！"}));
}

// The first button pays 75 for each video watched to its end, so two give 150. The third video
// brings no reward and adds neither gold nor a toast.
TEST(PanelShop, TwoVideosGiveGoldTwiceEachWithItsList) {
    ScreenWorld w;
    auto* shop = w.open<PanelShop>(UIID::PanelShop);
    for (int i = 0; i < 2; ++i) {
        shop->OnItemClick(0);
        w.host.answerVideo(true);
        w.t.runFor(0.3);
    }
    shop->OnItemClick(0);
    w.host.answerVideo(false);  // no reward: nothing
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetGoldNum(), 150);
    EXPECT_EQ(w.toasts, (std::vector<ToastList>{{{true, 0, 75}}, {{true, 0, 75}}}));
}

TEST(PanelShop, ButtonsBeyondTheTableDoNothing) {
    ScreenWorld w;
    // Enough gold for a purchase, so an unchanged sum cannot be put down to a lack of money.
    w.record().AddGoldNum(500);
    auto* shop = w.open<PanelShop>(UIID::PanelShop);
    // A layout with a fifth button.
    fx::Node* extra = w.t.scene().createNode("Item4", shop->itemsRoot.get());
    auto* b = extra->addComponent<IButton>();
    shop->items.emplace_back(b);
    // The table has entries 0 to 3, so index 4 is the first one past its end. The button is wired
    // by hand because it was added after the shop had opened.
    b->AddEvent(IButton::Handler([shop](fx::Node*) { shop->OnItemClick(4); }));
    ScreenWorld::press(b);
    // An index below the table must be turned away as well.
    shop->OnItemClick(-1);
    w.t.runFor(0.3);
    EXPECT_EQ(w.record().GetGoldNum(), 500);
    EXPECT_TRUE(w.host.videos.empty());
    EXPECT_TRUE(w.probesOpened().empty());
}

}  // namespace
