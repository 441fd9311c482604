/*
 * Checks how long singleton objects live and how the event bus delivers. The plain kind exists
 * from Create to Terminate, while the component kinds sit on scene nodes and either survive a
 * scene load or end with their scene. The bus is itself made by Create and ended by Terminate,
 * because registrations live in that one instance and would reach the next test. Delivery is
 * synchronous: DispatchEvent calls the listeners in order and returns, or passes on what one of
 * them throws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestApp.h"
#include "game/core/EventMgr.h"
#include "game/core/Singleton.h"

namespace {

struct PlainMgr : Singleton<PlainMgr> {
    int inits = 0;
    void OnInit() override { ++inits; }
};

// This kind survives scene loads. ClassFullName supplies the name of the node Create makes and the
// start of its log text.
struct StageMgr : StageAllSceneSingletonVisible<StageMgr> {
    static const char* ClassFullName() { return "Test.StageMgr"; }
    int inits = 0;
    void OnInit() override { ++inits; }
};

struct HiddenMgr : StageAllSceneSingleton<HiddenMgr> {};

// Lives only as long as the scene it was created in; loading another scene clears Instance.
struct SceneMgr : StageSingleton<SceneMgr> {
    int terminated = 0;
    void OnTerminate() override { ++terminated; }
};

// Looks at root nodes only, so a node with this name further down isn't counted.
size_t CountNamed(fx::Scene& s, const std::string& name) {
    size_t n = 0;
    for (size_t i = 0; i < s.rootCount(); ++i)
        if (s.root(i)->name == name) ++n;
    return n;
}

TEST(SingletonKinds, PlainKindIsCreatedOnlyByCreate) {
    EXPECT_EQ(PlainMgr::Instance, nullptr);
    PlainMgr* a = PlainMgr::Create();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(PlainMgr::Create(), a);
    EXPECT_EQ(a->inits, 1);
    EXPECT_TRUE(PlainMgr::Initialized());
    PlainMgr::Terminate();
    EXPECT_EQ(PlainMgr::Instance, nullptr);
}

TEST(SingletonKinds, ComponentKindCreatesOneNamedObjectThatSurvivesSceneLoads) {
    fxtest::TestApp t;
    t->registerScene("Other", [](fx::App&) {});
    StageMgr* a = StageMgr::Create(t.app());
    StageMgr* b = StageMgr::Create(t.app());
    EXPECT_EQ(a, b);
    EXPECT_EQ(CountNamed(t.scene(), "Test.StageMgr"), 1u);
    // Create has already run OnInit here, before a frame has passed; a component placed by hand
    // waits for its first frame.
    EXPECT_EQ(a->inits, 1);
    EXPECT_TRUE(StageMgr::Initialized());
    EXPECT_FALSE(a->hiddenInList());
    t.step();
    EXPECT_EQ(a->inits, 1);  // the first frame's Init does nothing the second time

    t->loadScene("Other");
    t.step();
    EXPECT_EQ(StageMgr::Instance, a);
    EXPECT_EQ(CountNamed(t.scene(), "Test.StageMgr"), 1u);

    HiddenMgr* h = HiddenMgr::Create(t.app());
    EXPECT_TRUE(h->hiddenInList());
}

TEST(SingletonKinds, PlacedComponentIsAdoptedAndInitialisesOnItsFirstFrame) {
    fxtest::TestApp t;
    fx::Node* n = t.scene().createNode("placed");
    StageMgr* placed = n->addComponent<StageMgr>();
    // Create takes over the component it finds: the node keeps the name placed, no second node is
    // made, and OnInit is left to that component's first frame.
    StageMgr* got = StageMgr::Create(t.app());
    EXPECT_EQ(got, placed);
    EXPECT_EQ(placed->inits, 0);
    EXPECT_EQ(CountNamed(t.scene(), "Test.StageMgr"), 0u);
    t.step();
    EXPECT_EQ(placed->inits, 1);
}

TEST(SingletonKinds, StageKindTerminatesWithItsSceneAndNoInstanceOutlivesTheApp) {
    {
        fxtest::TestApp t;
        t->registerScene("Other", [](fx::App&) {});
        SceneMgr* m = SceneMgr::Create(t.app());
        EXPECT_EQ(SceneMgr::Instance, m);
        StageMgr::Create(t.app());
        t->loadScene("Other");
        t.step();
        EXPECT_EQ(SceneMgr::Instance, nullptr);
    }
    // StageMgr outlives the scene but not the app: destroying t clears the static pointer, so a
    // later app starts without a dangling one.
    EXPECT_EQ(StageMgr::Instance, nullptr);
}

TEST(SingletonKinds, ComponentWithoutInstanceLogsOnItsFirstFrame) {
    fxtest::TestApp t;
    fx::Log::Capture cap;
    StageMgr* m = t.scene().createNode("x")->addComponent<StageMgr>();
    StageMgr::Instance = nullptr;  // someone cleared it before the first frame
    t.step();
    // The name and the message are joined without a space. OnInit is skipped when the first frame
    // finds no Instance.
    EXPECT_TRUE(cap.contains("Test.StageMgrnot Init, please Check"));
    EXPECT_EQ(m->inits, 0);
}

// ---- event bus

struct Listener {
    std::vector<int> seen;
    // Takes the second payload value: {true, 25} records 25.
    void OnEvent(UEvent& e) { seen.push_back(e.param(1).asInt()); }
    // Has the same signature as OnEvent, so a removal that ignored the method would be noticed.
    void Other(UEvent&) { seen.push_back(-1); }
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { bus = EventMgr::Create(); }
    void TearDown() override { EventMgr::Terminate(); }
    EventMgr* bus = nullptr;
};

TEST_F(EventBus, EqualCallbacksRegisterTwiceAndRemoveOneAtATime) {
    Listener l;
    EXPECT_FALSE(bus->HasListener(EventName::RefreshGold));
    bus->AddEventListener(EventName::RefreshGold, {&l, &Listener::OnEvent});
    bus->AddEventListener(EventName::RefreshGold, {&l, &Listener::OnEvent});
    bus->DispatchEvent(EventName::RefreshGold, {true, 25});
    EXPECT_EQ(l.seen, (std::vector<int>{25, 25}));

    // A newly built but equal callback removes one registration; another handler removes none.
    bus->RemoveEventListener(EventName::RefreshGold, {&l, &Listener::Other});
    bus->RemoveEventListener(EventName::RefreshGold, EventListenerDelegate(&l, &Listener::OnEvent));
    l.seen.clear();
    bus->DispatchEvent(EventName::RefreshGold, {false, 7});
    EXPECT_EQ(l.seen, (std::vector<int>{7}));

    bus->RemoveEventListener(EventName::RefreshGold, {&l, &Listener::OnEvent});
    l.seen.clear();
    bus->DispatchEvent(EventName::RefreshGold, {false, 7});
    EXPECT_TRUE(l.seen.empty());
    EXPECT_TRUE(bus->HasListener(EventName::RefreshGold));  // the record stays
    EXPECT_EQ(bus->eventListenerDict.count("RefreshGold"), 1u);

    // Same handler on another receiver is a different callback.
    Listener other;
    bus->AddEventListener(EventName::RefreshGold, {&l, &Listener::OnEvent});
    bus->RemoveEventListener(EventName::RefreshGold, {&other, &Listener::OnEvent});
    l.seen.clear();
    bus->DispatchEvent(EventName::RefreshGold, {true, 1});
    EXPECT_EQ(l.seen, (std::vector<int>{1}));
}

TEST_F(EventBus, DeliveryUsesASnapshot) {
    std::vector<std::string> order;
    EventListenerDelegate late(nullptr, "late", [&](UEvent&) { order.push_back("late"); });
    EventListenerDelegate second(nullptr, "second", [&](UEvent&) { order.push_back("second"); });
    // Changes the listener list while it is being delivered: second still runs in this round
    // although it was removed, and late has to wait for the next event.
    EventListenerDelegate first(nullptr, "first", [&](UEvent&) {
        order.push_back("first");
        bus->AddEventListener(EventName::OPENUI, late);
        bus->RemoveEventListener(EventName::OPENUI, second);
    });
    bus->AddEventListener(EventName::OPENUI, first);
    bus->AddEventListener(EventName::OPENUI, second);
    bus->DispatchEvent(EventName::OPENUI, {3});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    // Left in place, first would register late again on the next event.
    bus->RemoveEventListener(EventName::OPENUI, first);
    bus->DispatchEvent(EventName::OPENUI, {3});
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST_F(EventBus, SenderPayloadAndNestedRaises) {
    int marker = 0;
    std::vector<std::string> order;
    const void* sender = nullptr;
    bus->AddEventListener(EventName::CLOSEUI, EventListenerDelegate([&](UEvent& e) {
        // target is the sender pointer given to DispatchEvent as its second argument.
        sender = e.target;
        order.push_back("close:" + std::to_string(e.param(0).asInt()) + ":" + e.param(1).asString());
        // A nested event is delivered in full before this call returns, which puts btn between the
        // two close entries.
        bus->DispatchEvent(EventName::RefreshBtnInfo);
        order.push_back("close-end");
    }));
    bus->AddEventListener(EventName::RefreshBtnInfo, EventListenerDelegate([&](UEvent& e) {
        EXPECT_TRUE(e.eventParams.empty());
        order.push_back("btn");
    }));
    UEvent evt;
    evt.eventType = EventName::CLOSEUI;
    evt.eventParams = {4, "extra"};
    bus->DispatchEvent(evt, &marker);
    EXPECT_EQ(sender, &marker);
    EXPECT_EQ(order, (std::vector<std::string>{"close:4:extra", "btn", "close-end"}));

    bus->DispatchEvent(EventName::RefreshDragSpeed);  // nothing registered: returns at once
    // Removing from an event that never had a listener leaves no record, unlike RefreshGold above,
    // whose record stays once made.
    bus->RemoveEventListener(EventName::ShowGuide, EventListenerDelegate([](UEvent&) {}));
    EXPECT_FALSE(bus->HasListener(EventName::ShowGuide));
}

TEST_F(EventBus, AFailingCallbackEndsTheDeliveryAndReachesTheRaiser) {
    int after = 0;
    bus->AddEventListener(EventName::HideHint, EventListenerDelegate([](UEvent&) { throw std::runtime_error("boom"); }));
    bus->AddEventListener(EventName::HideHint, EventListenerDelegate([&](UEvent&) { ++after; }));
    // The exception leaves DispatchEvent, so the listener registered after the throwing one isn't
    // reached.
    EXPECT_THROW(bus->DispatchEvent(EventName::HideHint), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(EventNames, KeepTheirNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(EventName::RefreshGold), 5);
    EXPECT_EQ(static_cast<int>(EventName::DisplaySkills), 11);
    EXPECT_EQ(EventNameText(EventName::RefreshBtnInfo), "RefreshBtnInfo");
    // A value outside the named ones comes back as its number.
    EXPECT_EQ(EventNameText(static_cast<EventName>(42)), "42");
}

}  // namespace
