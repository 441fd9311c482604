// The view base (subscriptions, schedules and pictures that clean up), the button and the
// localised label.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/AudioMgr.h"
#include "game/core/IButton.h"
#include "game/core/TranslateText.h"
#include "ui_world.h"

using fxtest::ProbeView;
using fxtest::UiWorld;

namespace {

// A 1x1 red PNG.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f"
    "\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// The template has to exist before OpenView asks for it, and the one frame stepped here is enough
// for the opened view to be found, so callers use the returned pointer at once.
ProbeView* Open(UiWorld& w, UIID id, const std::string& ani = "NONE") {
    w.writeView(id, ani);
    w.mgr->OpenView(id, UIID::UINone, {});
    w.t.step();
    return w.view(id);
}

}  // namespace

TEST(BaseUI, DestroyedViewLeavesTheBusAndItsRepeatingSchedules) {
    UiWorld w;
    ProbeView* v = Open(w, UIID::PanelTop);
    int gold = 0, ticks = 0, once = 0;
    v->RegisterObserver(EventName::RefreshGold, EventListenerDelegate(v, "gold", [&](UEvent&) { ++gold; }));
    {
        fx::Log::Capture cap;
        // The same view asks for the same event a second time. The call is refused with a warning
        // and the first handler stays, which is why one dispatch later leaves gold at 1 and not
        // 101.
        v->RegisterObserver(EventName::RefreshGold, EventListenerDelegate(v, "gold2", [&](UEvent&) { gold += 100; }));
        EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "already observes RefreshGold"));
    }
    v->Schedule(Action(v, "tick", [&] { ++ticks; }), 0.1f);
    ProbeView* other = Open(w, UIID::PanelHome);
    // Both views add to one counter, this one in thousands, so a single number tells them apart:
    // 0.25 s at a 0.1 s interval gives 2 + 2 * 1000 = 2002.
    other->Schedule(Action(other, "tick", [&] { ticks += 1000; }), 0.1f);
    EventMgr::Instance->DispatchEvent(EventName::RefreshGold, {true, int32_t(25)});
    EXPECT_EQ(gold, 1);
    w.t.runFor(0.25);
    EXPECT_EQ(ticks, 2002);

    v->ScheduleOnce(Action([&] { ++once; }), 0.3f);  // one-shots outlive the view
    v->CloseUI();
    w.t.step();
    EventMgr::Instance->DispatchEvent(EventName::RefreshGold, {true, int32_t(25)});
    EXPECT_EQ(gold, 1);
    // An empty listener list shows that closing removed the entry itself. An unchanged gold count
    // alone could also come from a handler that was kept but skipped.
    EXPECT_TRUE(EventMgr::Instance->eventListenerDict["RefreshGold"].OnEvent.empty());
    w.t.runFor(0.4);
    EXPECT_EQ(once, 1);
    // The remainder is the closed view's share and must stay at 2, while the thousands keep
    // growing.
    EXPECT_EQ(ticks % 1000, 2);  // the other view's schedule goes on
    EXPECT_GT(ticks / 1000, 2);
}

TEST(BaseUI, NotifyObserverSendsWithTheViewAsSender) {
    UiWorld w;
    ProbeView* v = Open(w, UIID::PanelSettings);
    const void* sender = nullptr;
    // This listener has no receiver or name. It only keeps e.target, so the test can compare the
    // sender's address with the view.
    EventMgr::Instance->AddEventListener(EventName::RefreshDragSpeed, EventListenerDelegate([&](UEvent& e) { sender = e.target; }));
    v->NotifyObserver(EventName::RefreshDragSpeed);
    EXPECT_EQ(sender, v);
}

TEST(BaseUI, PicturesArriveWhileOpenAreHeldAndReleasedAndLateOnesAreDropped) {
    UiWorld w;
    std::filesystem::create_directories(w.dir.path() / "Sprites");
    // The picture holds zero bytes, so its length comes from sizeof, less one for the terminating
    // zero of the literal. The temporary stream closes at the end of the statement, so the file is
    // complete before it is loaded.
    std::ofstream(w.dir.path() / "Sprites" / "dot.png", std::ios::binary).write(kPng, sizeof(kPng) - 1);
    // The loader knows the picture by its full address: the asset root, the bundle folder and then
    // the name given to LoadImage.
    const std::string address = w.dir.str() + "/Sprites/dot.png";

    // The POP_UP animation matters here: it leaves some time between CloseUI and the destruction
    // of the view, in which a late picture can arrive.
    ProbeView* v = Open(w, UIID::PanelVictory, "POP_UP");
    int shown = 0;
    v->LoadImage(IGameBundle::Sprites, "/dot.png", [&](std::shared_ptr<fx::Sprite> s) {
        ++shown;
        EXPECT_EQ(s->width, 1);
    });
    w.t.step();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(v->caches.size(), 1u);
    EXPECT_TRUE(w.t->assets().isLoaded(address));

    v->LoadImage(IGameBundle::Sprites, "/dot.png", [&](std::shared_ptr<fx::Sprite>) { ++shown; });
    v->CloseUI();  // the picture arrives during the closing animation
    w.t.step();
    EXPECT_EQ(shown, 1);
    // The late picture is neither shown nor added to what the view holds, so the one cached entry
    // from the first load is all there is to release.
    EXPECT_EQ(v->caches.size(), 1u);
    w.t.runFor(0.2);  // destroyed: what it held goes back
    EXPECT_FALSE(w.t->assets().isLoaded(address));

    fx::Log::Capture cap;
    ProbeView* h = Open(w, UIID::PanelHome);
    // A picture that cannot be loaded never reaches the callback. The failure shows only in the
    // log, and shown keeps its value of 1.
    h->LoadImage(IGameBundle::Sprites, "/missing.png", [&](std::shared_ptr<fx::Sprite>) { ++shown; });
    w.t.step();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(cap.contains("Failed to load asset at path: " + w.dir.str() + "/Sprites/missing.png"));
}

namespace {

// Puts one button at the centre of a canvas, with an AudioMgr and a click sound in place. No frame
// is stepped after the button is added, so the first tap is also the first thing the button goes
// through.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        std::filesystem::create_directories(w.dir.path() / "SFX");
        std::ofstream(w.dir.path() / "SFX" / "Click.mp3") << "ID3";
        w.t.scene().createNode("Audio")->addComponent<AudioMgr>();
        fx::Node* canvas = w.t.scene().createNode("Canvas");
        canvas->addComponent<fx::RectTransform>();
        canvas->addComponent<fx::Canvas>();
        node = w.t.scene().createNode("Button", canvas);
        node->addComponent<fx::RectTransform>()->sizeDelta = fx::vec2(200.0f, 100.0f);  // centred: (275..475, 617..717)
        node->addComponent<fx::Image>();
        button = node->addComponent<IButton>();
    }
    // The centre of the 750 x 1334 screen is (375, 667), which is the middle of the button, so the
    // tap stays inside it even while it is scaled.
    void click() { w.t.tapTouch({375, 667}); }
    UiWorld w;
    // The scene owns both the node and its button. These plain pointers must not be used once a
    // test has destroyed the node and stepped a frame.
    fx::Node* node = nullptr;
    IButton* button = nullptr;
};

}  // namespace

TEST_F(ButtonTest, PressGrowsAndShrinksWithinTwoTenthsAndHandlersRunAtOnce) {
    std::vector<float> scaleAtClick;
    // The handler notes the scale at the moment it runs. A value of 1 proves that it does not wait
    // for the press animation.
    button->OnClick.push_back([&](fx::Node* n) { scaleAtClick.push_back(n->localScale().x); });
    click();
    ASSERT_EQ(scaleAtClick.size(), 1u);
    EXPECT_FLOAT_EQ(scaleAtClick[0], 1.0f);  // before any animation step
    float peak = 0.0f;
    for (int i = 0; i < 14; ++i) {  // 0.2 s and two frames of start-up
        w.t.step();
        // The growth is over again by the end of the loop, so the largest scale has to be gathered
        // frame by frame.
        peak = std::max(peak, node->localScale().x);
    }
    EXPECT_NEAR(peak, 1.05f, 1e-4);
    EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
    EXPECT_TRUE(w.t->nullAudio().played.empty());  // no sound unless asked

    button->_sound = true;
    // With the animation switched off, a click leaves the node's scale at 1 even though
    // originScale now says 2. The sound and the handlers do not depend on the animation and still
    // run.
    button->originScale = 2.0f;
    button->setAni(false);
    click();
    w.t.step();
    EXPECT_FLOAT_EQ(node->localScale().x, 1.0f);
    ASSERT_EQ(w.t->nullAudio().played.size(), 1u);
    EXPECT_EQ(w.t->nullAudio().played[0].clip, "Click");
    EXPECT_EQ(scaleAtClick.size(), 2u);
}

TEST_F(ButtonTest, AddEventReplacesOnlyWhatItAttached) {
    std::vector<std::string> calls;
    button->AddClick([&](fx::Node*) { calls.push_back("direct"); });
    button->AddEvent([&](fx::Node*) { calls.push_back("first"); });
    button->AddEvent([&](fx::Node*) { calls.push_back("second"); });
    int enters = 0, exits = 0;
    button->OnMouseEnter.push_back([&](fx::Node*) { ++enters; });
    button->OnMouseExit.push_back([&](fx::Node*) { ++exits; });
    click();
    // The second AddEvent takes the place of the first, while the handler attached through
    // AddClick keeps its position at the front.
    EXPECT_EQ(calls, (std::vector<std::string>{"direct", "second"}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Detaching with an equal handler (same receiver and name) works on a fresh copy.
    int owner = 0;
    // Handlers are matched by receiver and name. The one passed to RemoveClick has no function at
    // all, and only the address of owner counts, not its value.
    button->AddClick(IButton::Handler(&owner, "h", [&](fx::Node*) { calls.push_back("named"); }));
    button->RemoveClick(IButton::Handler(&owner, "h", nullptr));
    calls.clear();
    click();
    EXPECT_EQ(calls, (std::vector<std::string>{"direct", "second"}));
}

TEST_F(ButtonTest, DestroyedMidAnimationStopsItsTweens) {
    click();
    // Four frames are well inside the 0.2 s animation. The check for active tweens that follows
    // keeps the later zero from being true for the wrong reason.
    w.t.frames(4);
    ASSERT_GT(w.t->tweens().activeCount(), 0u);
    EXPECT_GT(node->localScale().x, 1.0f);  // the press animation is under way
    w.t.scene().destroy(node);
    // Destruction takes effect during the frame, so the tween count is read only after a step.
    w.t.step();
    EXPECT_EQ(w.t->tweens().activeCount(), 0u);
    w.t.runFor(0.3);  // nothing left to run on the gone button
    EXPECT_EQ(w.t->tweens().activeCount(), 0u);
}

TEST(BaseUI, ViewDestroyedMidOpenAnimationStopsItsTweens) {
    UiWorld w;
    w.writeView(UIID::PanelVictory, "POP_UP");
    w.mgr->OpenView(UIID::PanelVictory, UIID::UINone, {});
    w.t.frames(6);
    fx::Node* view = w.view(UIID::PanelVictory)->node();
    // Child 1 is the dialog body that writeView puts after the mask. The weak reference turns
    // false when the node goes, so the test can ask about it without touching a dead node.
    fx::Weak<fx::Node> body(view->child(1));
    const float midway = body->localScale().x;
    EXPECT_GT(midway, 0.0f);  // the pop-up has begun
    EXPECT_LT(midway, 1.05f);
    ASSERT_GT(w.t->tweens().activeCount(), 0u);
    w.t.scene().destroy(view);
    w.t.frames(2);  // gone at the end of the first frame; its tween is dropped on the next
    EXPECT_FALSE(body);
    EXPECT_EQ(w.t->tweens().activeCount(), 0u);
    w.t.runFor(0.5);
    // The probe logs its hook, view and payload with colons between them. The payload is empty
    // here, hence the colon at the end.
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "OpenDone:PanelVictory:"), 0);  // its completion never ran
}

TEST(TranslateText, ListensForLanguageChangesUntilDestroyed) {
    UiWorld w;
    fx::Node* n = w.t.scene().createNode("Label");
    n->addComponent<fx::RectTransform>();
    // The font size must be set before TranslateText is added, because the component copies it
    // into originScale while it is being added, with no frame in between.
    n->addComponent<fx::Text>()->fontSize = 40.0f;
    auto* tt = n->addComponent<TranslateText>();
    EXPECT_FLOAT_EQ(tt->originScale, 40.0f);
    EXPECT_EQ(tt->selfText.get(), n->getComponent<fx::Text>());
    // The reference is taken while the label is alive and read again after it is gone, so the same
    // list is seen going from one entry to none.
    auto& list = EventMgr::Instance->eventListenerDict["REFRESHLANGUAGE"].OnEvent;
    EXPECT_EQ(list.size(), 1u);
    EventMgr::Instance->DispatchEvent(EventName::REFRESHLANGUAGE);
    w.t.scene().destroy(n);
    w.t.step();
    EXPECT_TRUE(list.empty());
}
