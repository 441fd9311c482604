// Each folder that holds views registers exactly the views the list gives it, each under its name.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Template.h"
#include "game/core/UIID.h"
#include "game/demo/DemoComponents.h"
#include "game/platform/HostSimCards.h"
#include "game/screens/ScreenComponents.h"

TEST(ScreenList, EachFolderRegistersTheViewsOfItsKindAndNoOthers) {
    const struct {
        ScreenView kind;
        std::function<void(fx::ComponentRegistry&)> registerViews;
    } folders[] = {
        {ScreenView::Screen, RegisterScreenComponents},
        {ScreenView::Card, RegisterHostSimViews},
        {ScreenView::Demo, RegisterDemoComponents},
    };
    for (const auto& folder : folders) {
        fx::ComponentRegistry registry;
        folder.registerViews(registry);
        for (const ScreenInfo& s : ScreenTable()) EXPECT_EQ(registry.Has(s.name), s.view == folder.kind) << s.name;
    }
    // The effects the screens' templates hold come with the screens.
    fx::ComponentRegistry registry;
    RegisterScreenComponents(registry);
    for (const char* kind : {"ItemToastNode", "CoinFlyEffect", "ImageNumber"}) EXPECT_TRUE(registry.Has(kind)) << kind;
}
