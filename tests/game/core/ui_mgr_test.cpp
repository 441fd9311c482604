// The UI manager: open paths (create, refresh, reuse), in-flight requests, layers, animations,
// close payloads and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/Log.h"
#include "game/core/UIConf.h"
#include "ui_world.h"

using fxtest::ProbeView;
using fxtest::UiWorld;
using Strings = std::vector<std::string>;

// These tests drive one UI manager through a UiWorld: they write a view template, request the
// view, step so the asset arrives, then read the hook calls in w.log and the open and close events
// in w.events. A view that is neither open nor cached appears only after a step, while refreshing
// an open view or reusing a cached one takes effect inside OpenView. Closing takes the view out of
// the manager's lookup and lowers its layer's order, and CLOSEUI follows at once or after the
// closing animation. The last tests hold the screen list, the default configuration and the
// shipped templates against each other.
TEST(UIMgr, TwoRequestsInOneFrameTheSecondWaitsThenRefreshesWithItsOwnPayload) {
    UiWorld w;
    w.writeView(UIID::PanelHome);
    w.mgr->OpenView(UIID::PanelHome, UIID::UINone, {std::string("first")});
    w.mgr->OpenView(UIID::PanelHome, UIID::UINone, {std::string("second")});
    // The first request only marks the identifier as in flight. The second finds the flag set and
    // goes into watingOpen, so one load serves both.
    EXPECT_TRUE(w.mgr->openFlags[UIID::PanelHome]);
    EXPECT_EQ(w.mgr->watingOpen.size(), 1u);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelHome), nullptr);
    w.t.step();
    // The waiting request is played back once the view exists, so it arrives as a refresh and not
    // as a second Init or a second OPENUI.
    EXPECT_EQ(w.log, (Strings{"Init:PanelHome:first", "Refresh:PanelHome:second"}));
    EXPECT_EQ(w.events, (Strings{"OPENUI:PanelHome"}));
    EXPECT_EQ(w.senders.at(0), w.mgr);
    EXPECT_FALSE(w.mgr->openFlags[UIID::PanelHome]);
    EXPECT_TRUE(w.mgr->watingOpen.empty());
    ProbeView* v = w.view(UIID::PanelHome);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->node()->name, "PanelHome");
    EXPECT_EQ(v->node()->parent(), w.root);
    EXPECT_TRUE(w.mgr->HasView(UIID::PanelHome));
    EXPECT_EQ(v->uid, UIID::PanelHome);
    w.t.step();
    EXPECT_EQ(w.log.back(), "Start:PanelHome:");  // set-up comes after OPENUI: no view hears its own
}

TEST(UIMgr, RefreshPathPassesTheCallbackAndRaisesNoOpenEvent) {
    UiWorld w;
    w.writeView(UIID::PanelHome);
    w.mgr->OpenView(UIID::PanelHome, UIID::UINone, {});
    w.t.step();
    int called = 0;
    w.mgr->OpenView(UIID::PanelHome, UIID::PanelShop, Action([&] { ++called; }), {std::string("again")});
    // No step lies between the request and this check: for an open view the callback and the
    // refresh both run inside OpenView.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(w.log.back(), "Refresh:PanelHome:again");
    EXPECT_EQ(w.count("OPENUI:PanelHome"), 1);
    EXPECT_FALSE(w.mgr->openFlags[UIID::PanelHome]);
    EXPECT_EQ(w.root->childCount(), 2u);  // the manager and one view
}

TEST(UIMgr, SortingOrdersPerLayerComeBackDownOnClose) {
    UiWorld w;
    for (UIID id : {UIID::PanelSettings, UIID::PanelShop, UIID::PanelSkills, UIID::PanelHome, UIID::PanelTop}) w.writeView(id);
    // Use it only for a view that is open, since the result of GetViewById is dereferenced
    // directly.
    auto order = [&](UIID id) { return w.mgr->GetViewById(id)->getComponent<fx::Canvas>()->sortingOrder; };
    w.mgr->OpenView(UIID::PanelSettings, UIID::UINone, {});
    // Settings has to arrive before the shop is requested; the order numbers within a layer depend
    // on which view opens first.
    w.t.step();
    w.mgr->OpenView(UIID::PanelShop, UIID::UINone, {});
    w.mgr->OpenView(UIID::PanelHome, UIID::UINone, {});
    w.mgr->OpenView(UIID::PanelTop, UIID::UINone, {});
    w.t.step();
    EXPECT_EQ(order(UIID::PanelSettings), 100);
    EXPECT_EQ(order(UIID::PanelShop), 101);
    EXPECT_EQ(order(UIID::PanelHome), 10);
    EXPECT_EQ(order(UIID::PanelTop), 200);  // the top bar draws over home and the dialogs
    // Closing lowers the layer's counter by one whichever of its views closes. The counter holds
    // the last order given out: 101 after the shop, 100 after this close, 101 again for the
    // skills.
    w.mgr->CloseViewById(UIID::PanelSettings);
    w.mgr->OpenView(UIID::PanelSkills, UIID::UINone, {});
    w.t.step();
    EXPECT_EQ(order(UIID::PanelSkills), 101);  // the same as the shop's; orders of open views stay
    EXPECT_EQ(order(UIID::PanelShop), 101);
    EXPECT_EQ(w.mgr->orderMap[OrderLayer::pop], 101);
}

TEST(UIMgr, CloseEventAtOnceWithoutAnimationAndAfterTheClosingAnimation) {
    UiWorld w;
    w.writeView(UIID::PanelHome, "NONE");
    w.writeView(UIID::PanelVictory, "POP_UP");
    w.mgr->OpenView(UIID::PanelHome, UIID::UINone, {});
    w.mgr->OpenView(UIID::PanelVictory, UIID::UINone, {});
    w.t.step();
    ProbeView* home = w.view(UIID::PanelHome);
    ProbeView* victory = w.view(UIID::PanelVictory);
    // Weak pointers are taken before closing, because the raw ones may not be touched once a step
    // has destroyed the views.
    fx::Weak<ProbeView> homeAlive(home), victoryAlive(victory);

    home->CloseUI();
    EXPECT_EQ(w.events.back(), "CLOSEUI:PanelHome");  // inside the call
    EXPECT_TRUE(home->isClose);
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelHome), nullptr);
    // The closed view is hidden at once but still exists until the step below, so its node can be
    // read here.
    EXPECT_FALSE(home->node()->activeSelf());
    w.t.step();
    EXPECT_FALSE(homeAlive);

    w.t.runFor(0.4);  // let the pop-up finish
    victory->CloseUI();
    // BeforeClose runs inside the call, when the animation starts. CLOSEUI has to wait: it is
    // still absent after 0.05 s and present after 0.15 s.
    EXPECT_EQ(w.log.back(), "BeforeClose:PanelVictory:");
    EXPECT_EQ(w.count("CLOSEUI:PanelVictory"), 0);
    w.t.runFor(0.05);
    EXPECT_EQ(w.count("CLOSEUI:PanelVictory"), 0);
    // Child 1 is the body that the pop-up scales; a value above 0 shows the shrinking is still
    // under way.
    EXPECT_GT(victory->node()->child(1)->localScale().x, 0.0f);
    w.t.runFor(0.1);
    EXPECT_EQ(w.count("CLOSEUI:PanelVictory"), 1);
    w.t.step();
    EXPECT_FALSE(victoryAlive);

    // A second close while the first one runs changes nothing.
    w.mgr->OpenView(UIID::PanelVictory, UIID::UINone, {});
    w.t.runFor(0.4);
    ProbeView* again = w.view(UIID::PanelVictory);
    const int orderBefore = w.mgr->orderMap[OrderLayer::pop];
    fx::Log::Capture quiet;
    again->CloseUI();
    again->CloseUI();
    w.mgr->CloseView(again);
    // Three calls lower the order once. Without that guard the layer's counter would drift down
    // and later views would open beneath those already showing.
    EXPECT_EQ(w.mgr->orderMap[OrderLayer::pop], orderBefore - 1);
    // The first call does the closing; the repeated CloseUI and the direct CloseView each log one
    // refusal.
    EXPECT_EQ(quiet.count("[UIMgr] PanelVictory is not open; close ignored"), 2);
    w.t.runFor(0.2);
    // One event comes from the earlier PanelVictory and one from this instance, so the repeated
    // calls added none.
    EXPECT_EQ(w.count("CLOSEUI:PanelVictory"), 2);
}

TEST(UIMgr, PopUpAndSliceUpAnimations) {
    UiWorld w;
    w.writeView(UIID::PanelVictory, "POP_UP");
    w.writeView(UIID::PanelSign, "SLICE_UP");
    w.mgr->OpenView(UIID::PanelVictory, UIID::UINone, {});
    w.mgr->OpenView(UIID::PanelSign, UIID::UINone, {});
    w.t.step();
    fx::Node* body = w.view(UIID::PanelVictory)->node()->child(1);
    auto* slide = w.view(UIID::PanelSign)->node()->child(0)->getComponent<fx::RectTransform>();
    // After the opening step both animations stand at their start: the pop-up at scale 0, the
    // slide 650 units below its resting place.
    EXPECT_FLOAT_EQ(body->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(slide->anchoredPosition.y, -650.0f);
    // Both trackers start below the first sample, scale 0 and y -650, so the loop's own readings
    // set them.
    float peak = 0.0f, top = -1000.0f;
    double peakAt = 0.0;
    for (int i = 0; i < 30; ++i) {
        w.t.step();
        // The strict comparison keeps the time of the first frame that reaches the peak, not of a
        // later one with the same scale.
        if (body->localScale().x > peak) {
            peak = body->localScale().x;
            peakAt = w.t->time().time;
        }
        top = std::max(top, slide->anchoredPosition.y);
    }
    // The pop-up overshoots to 1.05 and settles at 1, and the slide rises to 10 and settles at 0.
    // The final value alone would not show the overshoot, hence the sampling on each step.
    EXPECT_NEAR(peak, 1.05f, 1e-4);
    // The target is 0.2333 s with a margin of one and a half frames at 60 per second, so the peak
    // may fall between about 0.208 s and 0.258 s.
    EXPECT_NEAR(peakAt, 0.2 + 2.0 / 60.0, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(body->localScale().x, 1.0f);
    EXPECT_NEAR(top, 10.0f, 1e-3);
    EXPECT_FLOAT_EQ(slide->anchoredPosition.y, 0.0f);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "OpenDone:PanelVictory:"), 1);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "OpenDone:PanelSign:"), 0);  // only the pop-up reports

    w.view(UIID::PanelSign)->CloseUI();
    w.t.runFor(0.05);
    EXPECT_LT(slide->anchoredPosition.y, 0.0f);
    EXPECT_EQ(w.count("CLOSEUI:PanelSign"), 0);
    // The view is destroyed at the end of the frame its slide ends in: read the rectangle when
    // the close is announced, while it still exists.
    fx::Weak<fx::RectTransform> alive(slide);
    float atClose = 0.0f;
    EventMgr::Instance->AddEventListener(EventName::CLOSEUI, EventListenerDelegate([&](UEvent&) {
                                             if (alive) atClose = alive->anchoredPosition.y;
                                         }));
    w.t.runFor(0.1);
    // The slide has gone all the way back to its start by the time the close is announced; an
    // event raised early would show a value above -650.
    EXPECT_FLOAT_EQ(atClose, -650.0f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(w.count("CLOSEUI:PanelSign"), 1);
}

TEST(UIMgr, CloseListKeepsTheCallersValuesBehindTheIdentifier) {
    UiWorld w;
    w.writeView(UIID::PanelShop);
    w.mgr->OpenView(UIID::PanelShop, UIID::UINone, {});
    w.t.step();
    // Slot 0 belongs to the manager. CloseUI writes the identifier there in the caller's own list,
    // so 42 becomes 16, the number of PanelShop, and values meant for listeners start at index 1.
    EventParams list{int32_t(42), std::string("bought")};
    w.view(UIID::PanelShop)->CloseUI(list);
    EXPECT_EQ(w.events.back(), "CLOSEUI:PanelShop:bought");
    EXPECT_EQ(list.at(0).asInt(), static_cast<int32_t>(UIID::PanelShop));
    EXPECT_EQ(list.at(1).asString(), "bought");
}

TEST(UIMgr, IdentifierWithoutEntryChangesNothing) {
    // The template was written above, so with the entry gone the missing configuration is the only
    // reason for the refusal.
    UiWorld w;
    w.writeView(UIID::PanelTheme);
    w.mgr->uiConfigs.erase(std::remove_if(w.mgr->uiConfigs.begin(), w.mgr->uiConfigs.end(),
                                          [](const UIConf& c) { return c.uiid == UIID::PanelTheme; }),
                           w.mgr->uiConfigs.end());
    w.mgr->OpenView(UIID::PanelTheme, UIID::UINone, {});
    // Preload needs the entry as well; its callback fails the test if it is ever run.
    w.mgr->Preload(UIID::PanelTheme, Action([] { FAIL(); }));
    // Empty means that no flag was stored at all, not even a false one: the lookup comes before
    // any bookkeeping or loading.
    EXPECT_TRUE(w.mgr->openFlags.empty());
    EXPECT_TRUE(w.mgr->watingOpen.empty());
    EXPECT_EQ(w.t->assets().pendingCount(), 0u);
    w.t.step();
    EXPECT_TRUE(w.events.empty());
    EXPECT_EQ(w.mgr->GetViewById(UIID::PanelTheme), nullptr);
}

TEST(UIMgr, AViewWhoseAssetFailsStaysInFlightAndLaterRequestsWait) {
    UiWorld w;
    fx::Log::Capture cap;
    // No template is written for PanelMusic, so its load fails during the next step.
    w.mgr->OpenView(UIID::PanelMusic, UIID::UINone, {});
    w.t.step();
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + w.dir.str() + "/Interface/PanelMusic.tpl"));
    // The failure leaves the flag set, so the next request is queued instead of starting a load,
    // and it is still queued a step later.
    EXPECT_TRUE(w.mgr->openFlags[UIID::PanelMusic]);
    w.mgr->OpenView(UIID::PanelMusic, UIID::UINone, {});
    w.t.step();
    EXPECT_EQ(w.mgr->watingOpen.size(), 1u);
    EXPECT_TRUE(w.events.empty());
    // A template without a view component is refused and the identifier is free again.
    std::filesystem::create_directories(w.dir.path() / "Interface");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager loads it.
    std::ofstream(w.dir.path() / "Interface" / "PanelSign.tpl") << R"({"root": {"components": [{"type": "Canvas"}]}})";
    w.mgr->OpenView(UIID::PanelSign, UIID::UINone, {});
    w.t.step();
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[UIMgr] PanelSign: the template's root has no view component"));
    // Here the load itself succeeded and only the content was refused, which clears the flag,
    // unlike the failed load above.
    EXPECT_FALSE(w.mgr->openFlags[UIID::PanelSign]);
}

TEST(UIMgr, CachedViewIsReusedWithoutRepeatingItsSetUp) {
    UiWorld w;
    // The last argument makes the view a cached one: closing it keeps the instance instead of
    // destroying it.
    w.writeView(UIID::PanelRestart, "POP_UP", true);
    w.mgr->OpenView(UIID::PanelRestart, UIID::UINone, {std::string("one")});
    w.t.runFor(0.5);
    ProbeView* v = w.view(UIID::PanelRestart);
    v->CloseUI();
    w.t.runFor(0.2);
    EXPECT_EQ(w.count("CLOSEUI:PanelRestart"), 1);
    // The view leaves the tree but not memory: uichace still holds the same instance, while
    // HasView counts only open views.
    EXPECT_EQ(v->node()->parent(), nullptr);
    EXPECT_FALSE(v->node()->activeSelf());  // kept out of sight and out of the pointer's way
    EXPECT_FALSE(w.mgr->HasView(UIID::PanelRestart));
    EXPECT_EQ(w.mgr->uichace[UIID::PanelRestart].get(), v);

    w.mgr->OpenView(UIID::PanelRestart, UIID::PanelGame, {std::string("two")});  // from the cache: at once
    EXPECT_EQ(w.view(UIID::PanelRestart), v);
    EXPECT_EQ(v->fromId, UIID::PanelGame);
    EXPECT_FALSE(v->isClose);
    EXPECT_EQ(v->node()->parent(), w.root);
    // Reuse counts as an opening and raises OPENUI again, whereas refreshing a view that is
    // already open does not.
    EXPECT_EQ(w.count("OPENUI:PanelRestart"), 2);
    // Closing gave its order back, so the reused view takes the layer's first order, 100, and not
    // 101.
    EXPECT_EQ(v->getComponent<fx::Canvas>()->sortingOrder, 100);
    w.t.runFor(0.5);
    // Start ran once for the life of the instance, while Init with the new payload and the opening
    // animation run for each opening. Set-up that must not be repeated belongs in Start.
    EXPECT_EQ(v->starts, 1);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "Init:PanelRestart:two"), 1);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "OpenDone:PanelRestart:"), 2);
    EXPECT_FLOAT_EQ(v->node()->child(1)->localScale().x, 1.0f);
}

TEST(UIMgr, ShowMultOpensASecondInstanceAndBothCanClose) {
    UiWorld w;
    w.writeView(UIID::PanelToast);
    // The flag is changed in this manager's own table before the first request, since it decides
    // whether a request for an open view refreshes it or creates another.
    for (UIConf& c : w.mgr->uiConfigs)
        if (c.uiid == UIID::PanelToast) c.showMult = true;
    w.mgr->OpenView(UIID::PanelToast, UIID::UINone, {std::string("a")});
    w.t.step();
    ProbeView* first = w.view(UIID::PanelToast);
    w.mgr->OpenView(UIID::PanelToast, UIID::UINone, {std::string("b")});
    w.t.step();
    // With two instances open, the lookup by identifier gives the newest one.
    ProbeView* second = w.view(UIID::PanelToast);
    ASSERT_NE(first, second);
    // Each instance takes an order of its own, so the second draws above the first.
    EXPECT_EQ(second->getComponent<fx::Canvas>()->sortingOrder, 401);
    // The older instance closes first on purpose: its close must remove itself and not whatever
    // the identifier now points to.
    first->CloseUI();
    EXPECT_EQ(w.count("CLOSEUI:PanelToast"), 1);
    EXPECT_EQ(w.view(UIID::PanelToast), second);
    second->CloseUI();
    EXPECT_EQ(w.count("CLOSEUI:PanelToast"), 2);
    EXPECT_EQ(w.view(UIID::PanelToast), nullptr);
}

TEST(UIMgr, DefaultTableHasEveryScreen) {
    UiWorld w;
    // The screens numbered 0 to 19 have no gaps, so a plain count reaches them all; the
    // development views from 100 up are left out.
    for (int i = 0; i <= 19; ++i) {
        const UIConf* c = w.mgr->GetUIConf(static_cast<UIID>(i));
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->bundleName, IGameBundle::Interface);
        EXPECT_EQ(c->GetBundleName(), "Interface");
    }
    // Layers are compared by their numeric value, the higher one drawing on top, so reordering the
    // enumeration changes what covers what.
    const auto layer = [&](UIID id) { return static_cast<int>(w.mgr->GetUIConf(id)->zIndex); };
    EXPECT_GT(layer(UIID::PanelTop), layer(UIID::PanelHome));
    EXPECT_GT(layer(UIID::PanelTop), layer(UIID::PanelVictory));
    EXPECT_LT(layer(UIID::PanelTop), layer(UIID::PanelRateBox));  // the rate box opens over victory and the bar
    EXPECT_GT(layer(UIID::PanelConfirm), layer(UIID::PanelSettings));
    EXPECT_EQ(w.mgr->GetUIConf(UIID::PanelDemo), nullptr);
    // The path is relative to the bundle and keeps its leading slash, because the bundle's
    // directory is put in front of it.
    EXPECT_EQ(UIMgr::ViewPath(*w.mgr->GetUIConf(UIID::PanelHome)), "/PanelHome.tpl");
}

// The identifiers and numbers the documents give, and the development views beside them.
struct DocumentedId {
    int32_t number;
    const char* name;
};
constexpr DocumentedId kDocumentedIds[] = {
    {-1, "UINone"},        {0, "PanelHome"},      {1, "UITips"},         {2, "PanelGame"},     {3, "PanelSettings"},
    {4, "PanelVictory"},   {5, "PanelDefeat"},    {6, "PanelEnergy"},    {7, "PanelTheme"},    {8, "PanelToast"},
    {9, "PanelRateBox"},   {10, "PanelTips"},     {11, "PanelSkills"},   {12, "PanelMusic"},   {13, "PanelSign"},
    {14, "PanelHard"},     {15, "PanelConfirm"},  {16, "PanelShop"},     {17, "PanelRestart"}, {18, "PanelTop"},
    {19, "PanelItemTips"}, {100, "PanelDemo"},    {101, "SimBanner"},    {102, "SimInsert"},   {103, "SimVideo"},
    {104, "SimRank"},
};

TEST(ScreenList, NumbersAndNamesAreTheDocumentedOnes) {
    for (const auto& d : kDocumentedIds) {
        // Both directions are checked, so a name that prints correctly but cannot be read back
        // also fails.
        EXPECT_EQ(UIIDName(static_cast<UIID>(d.number)), d.name);
        EXPECT_EQ(UIIDFromName(d.name), static_cast<UIID>(d.number)) << d.name;
    }
    // Every screen of the list is documented (UINone is no screen), each once.
    EXPECT_EQ(ScreenTable().size() + 1, std::size(kDocumentedIds));
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (const ScreenInfo& s : ScreenTable()) {
        EXPECT_TRUE(numbers.insert(static_cast<int32_t>(s.id)).second) << s.name;
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
    }
    // A number without a name prints as its digits, while an unknown name gives no value instead
    // of falling back to UINone.
    EXPECT_EQ(UIIDName(static_cast<UIID>(20)), "20");
    EXPECT_EQ(UIIDFromName("PanelNowhere"), std::nullopt);
}

TEST(ScreenList, EachScreenHasOneEntryAndItsShippedTemplate) {
    const std::vector<UIConf> confs = DefaultUIConfigs();
    const std::filesystem::path interface = std::filesystem::path(FLYOUT_SOURCE_DIR) / "assets" / "Interface";
    for (const ScreenInfo& s : ScreenTable()) {
        SCOPED_TRACE(s.name);
        const auto entries = std::count_if(confs.begin(), confs.end(), [&](const UIConf& c) { return c.uiid == s.id; });
        // A screen with a layer needs exactly one entry, and a screen without one must have none,
        // so it cannot be opened through the default table by accident.
        EXPECT_EQ(entries, s.layer ? 1 : 0);
        if (s.layer) {
            const auto c = std::find_if(confs.begin(), confs.end(), [&](const UIConf& c) { return c.uiid == s.id; });
            EXPECT_EQ(c->zIndex, *s.layer);
            // The configured name also has to equal the listed one, which is the file name looked
            // up below.
            EXPECT_EQ(c->GetName(), s.name);
        }
        const std::filesystem::path file = interface / (std::string(s.name) + ".tpl");
        if (s.view == ScreenView::None) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "a template ships for a screen listed without a view";
            continue;
        }
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        // With exceptions turned off, broken JSON gives a discarded value, and the check below
        // then reports the file by name.
        const nlohmann::json tpl = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(tpl.is_discarded()) << file;
        bool hasView = false;
        // The component type on the root has to be spelled exactly like the screen; entries
        // without a type count as no match.
        for (const auto& c : tpl["root"].value("components", nlohmann::json::array())) hasView |= c.value("type", "") == s.name;
        EXPECT_TRUE(hasView) << "the root of " << file << " carries no " << s.name << " component";
    }
    // The other way round: every shipped view template is a listed screen.
    for (const auto& f : std::filesystem::directory_iterator(interface)) {
        // The file name without its extension is taken as the screen's name, so a template renamed
        // or added without a line in the list fails here.
        const std::string stem = f.path().stem().string();
        if (f.path().extension() != ".tpl" || stem == "UILoading" || stem == "ItemToastNode") continue;  // cover and toast line: no views
        EXPECT_TRUE(UIIDFromName(stem).has_value()) << f.path() << " is not in game/core/Screens.def";
    }
}
