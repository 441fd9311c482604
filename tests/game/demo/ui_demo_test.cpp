// The shipped demo dialog, opened through the UI manager and used with the pointer: the whole
// chain of template, view, widgets, button and closing animation.
#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "game/demo/DemoComponents.h"
#include "game/demo/PanelDemo.h"
#include "../core/ui_world.h"

namespace {

fx::vec2 Centre(fx::Node* n) {
    const fx::Rect r = n->getComponent<fx::RectTransform>()->worldRect();
    return r.center() * fx::Canvas::Of(n)->scaleFactor();
}

}  // namespace

TEST(DemoView, PopsUpTakesInputAndClosesFromItsButton) {
    fxtest::UiWorld w(FLYOUT_SOURCE_DIR "/assets/");
    RegisterDemoComponents(w.t->components());
    w.mgr->uiConfigs.push_back(UIConf{UIID::PanelDemo, OrderLayer::pop, false, IGameBundle::Interface});
    w.mgr->OpenView(UIID::PanelDemo, UIID::UINone, {std::string("你好")});
    w.t.step();
    auto* demo = w.mgr->GetView<PanelDemo>(UIID::PanelDemo);
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->popAni, PopAni::POP_UP);
    EXPECT_EQ(demo->titleText->text, "演示对话框");
    EXPECT_EQ(demo->messageText->text, "你好");
    EXPECT_EQ(demo->getComponent<fx::Canvas>()->sortingOrder, 100);
    w.t.runFor(0.4);
    EXPECT_TRUE(demo->opened);
    fx::Node* root = demo->node();
    EXPECT_FLOAT_EQ(root->find("Body")->localScale().x, 1.0f);
    // The mask covers the screen: touches do not reach the level behind.
    w.t.input.nextTouches = {{0, fx::TouchPhase::Began, {10, 10}, {0, 0}}};
    w.t.input.hasTouches = true;
    w.t.step();
    EXPECT_TRUE(w.t->input().IsPointerOverUI(0));
    w.t.touches({{0, fx::TouchPhase::Ended, {10, 10}, {0, 0}}});

    w.t.tapTouch(Centre(root->find("Body/LevelField")));
    w.t.input.text = "12a";
    w.t.step();
    EXPECT_EQ(demo->levelInput->text(), "12");

    fx::Node* track = root->find("Body/Slider/Area");
    const fx::Rect tr = track->getComponent<fx::RectTransform>()->worldRect();
    w.t.tapTouch(fx::vec2(tr.min.x + tr.size().x * 0.25f, tr.center().y));
    EXPECT_NEAR(demo->speedSlider->value(), 0.25f, 1e-3);
    EXPECT_FALSE(demo->levelInput->isFocused());  // pressing elsewhere ended the edit

    fx::Weak<PanelDemo> alive(demo);
    w.t.tapTouch(Centre(root->find("Body/BtnOk")));
    EXPECT_EQ(demo->clicks, 1);
    EXPECT_EQ(w.count("CLOSEUI:PanelDemo"), 0);
    w.t.runFor(0.15);
    EXPECT_EQ(w.count("CLOSEUI:PanelDemo"), 1);
    EXPECT_FALSE(alive);
}
