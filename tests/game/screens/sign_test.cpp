// The sign-in dialog opens the store page once per press and grants nothing itself.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/screens/PanelSign.h"

namespace {

// The dialog does not remember a press: two presses open the same address twice and send two
// events, and the gold stays at 0. Its banner appears once on opening and goes on closing.
TEST(PanelSign, EachPressOpensTheStorePageAndSendsItsEvent) {
    fxtest::ScreenWorld w;
    auto* v = w.open<PanelSign>(UIID::PanelSign);
    ASSERT_NE(v, nullptr);
    fxtest::ScreenWorld::press(v->btnSign.get());
    fxtest::ScreenWorld::press(v->btnSign.get());
    // Taken from the test settings, so the check follows whatever address they hold.
    const std::string url = fxtest::TestSettings().storeUrl;
    EXPECT_EQ(w.host.urls, (std::vector<std::string>{url, url}));
    EXPECT_EQ(w.host.count("game/goToSign"), 2);
    EXPECT_NE(w.mgr->GetViewById(UIID::PanelSign), nullptr);  // stays open
    EXPECT_EQ(w.record().GetGoldNum(), 0);
    fxtest::ScreenWorld::press(v->btnClose.get());
    w.t.runFor(0.3);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelSign), nullptr);
    EXPECT_EQ(w.host.banners, 1);
    EXPECT_EQ(w.host.bannersHidden, 1);
}

}  // namespace
