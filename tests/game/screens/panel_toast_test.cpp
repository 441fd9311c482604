#include <gtest/gtest.h>

#include <string>

#include "../core/ui_world.h"
#include "game/screens/PanelToast.h"
#include "game/screens/ScreenComponents.h"

namespace {

// The toast on the real template, in a UI world of its own.
struct ToastWorld : fxtest::UiWorld {
    ToastWorld() : fxtest::UiWorld(std::string(FLYOUT_SOURCE_DIR) + "/assets") { RegisterScreenComponents(t->components()); }
    PanelToast* toast() { return mgr->GetView<PanelToast>(UIID::PanelToast); }
};

TEST(PanelToast, ShowsItsMessageAndClosesItselfAndAnotherMessageStartsItsTimeAgain) {
    ToastWorld w;
    w.mgr->OpenView(UIID::PanelToast, UIID::UINone, {std::string("No Ad")});
    w.t.frames(3);
    PanelToast* toast = w.toast();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->messageText.get(), nullptr);
    EXPECT_EQ(toast->messageText->text, "No Ad");
    w.t.runFor(1.0);
    w.mgr->OpenView(UIID::PanelToast, UIID::UINone, {std::string("again")});
    w.t.runFor(1.0);
    ASSERT_EQ(w.toast(), toast);  // 2 s after the first message, 1 s after the second
    EXPECT_EQ(toast->messageText->text, "again");
    w.t.runFor(0.7);
    EXPECT_EQ(w.toast(), nullptr);
    EXPECT_EQ(w.count("CLOSEUI:PanelToast"), 1);
}

}  // namespace
