/*
 * Runs real screens against recorders, so a test can open a screen, press its buttons and read
 * what came out. Results collect in four places: ad and platform calls in host, probe view
 * activity in log, bus events in events, and reward lists in toasts. Frames advance through t,
 * while the game's clock reads now and moves when the test changes it. Static pointers lead into
 * the world from construction to destruction, so keep one ScreenWorld alive at a time.
 */
#pragma once
// A headless app on the reference screen with the bus, the scheduler, the asset loader, a UI
// manager, a player record in a data folder, a host that records and answers as told, and the
// game's real screen templates; the screens these open from other folders are probe views.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../core/ui_world.h"
#include "../data/PlayerWorld.h"
#include "game/core/IButton.h"
#include "game/core/TimeUtils.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/AdHandler.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ToastData.h"

namespace fxtest {

// Records every call; reward videos wait until the test answers them.
class FakeHost : public Ads::Backend {
public:
    std::vector<std::string> events, urls, codes;
    int banners = 0, bannersHidden = 0, ranks = 0;
    std::vector<Ads::RewardCallback> videos;
    void DisplayBannerAd() override { ++banners; }
    void ConcealBannerAd() override { ++bannersHidden; }
    void DisplayRewardVideoAd(Ads::RewardCallback cb) override { videos.push_back(std::move(cb)); }
    void TrackEvent(const std::string& key, const std::string& name) override { events.push_back(key + "/" + name); }
    void OpenRank() override { ++ranks; }
    void ExchangeCode(const std::string& code) override { codes.push_back(code); }
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    // Answers the oldest waiting video.
    void answerVideo(bool reward) {
        ASSERT_FALSE(videos.empty());
        // The callback is copied out and its entry erased before it runs, because it may request
        // another video and so change the vector. With nothing waiting, the assertion returns
        // before front() is reached.
        auto cb = videos.front();
        videos.erase(videos.begin());
        cb(reward, reward ? "" : "no fill");
    }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

// The reward list screen's stand-in: keeps every list it is given (opened or refreshed).
class ToastProbe : public ProbeView {
public:
    static inline std::vector<ToastList>* lists = nullptr;
    void Init(const UIParams& list) override {
        keep(list);
        ProbeView::Init(list);
    }
    void RefreshView(UIID a, UIID b, const Action& cb, const UIParams& list) override {
        keep(list);
        ProbeView::RefreshView(a, b, cb, list);
    }

private:
    static void keep(const UIParams& list) {
        // A call whose first argument is not a ToastList leaves no entry, and nothing is kept
        // while lists is null.
        if (const auto* l = UIParamAs<ToastList>(list, 0); l && lists) lists->push_back(*l);
    }
};

inline fx::AppConfig ScreenConfig(const std::string& root, const std::string& data) {
    fx::AppConfig c = UiConfig(root);
    c.dataDir = data;
    return c;
}

class ScreenWorld {
public:
    // t is built from paths inside dir, so dir has to stay declared before it. The folders are
    // filled after the app is constructed but before the asset loader is created below.
    ScreenWorld() : t(ScreenConfig(dir.str() + "/assets/", dir.str() + "/data")) {
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() / "assets/Interface");
        for (const char* v : {"PanelHome", "PanelTop", "PanelShop", "PanelSkills", "PanelSign", "PanelSettings"})
            fs::copy_file(fs::path(FLYOUT_SOURCE_DIR) / "assets/Interface" / (std::string(v) + ".tpl"), dir.path() / "assets/Interface" / (std::string(v) + ".tpl"));
        fs::create_directories(dir.path() / "assets/Cfgs");
        fs::copy_file(fs::path(FLYOUT_SOURCE_DIR) / "assets/Cfgs/Texts.json", dir.path() / "assets/Cfgs/Texts.json");
        // The interface atlas the build packed.
        fs::copy(fs::path(FLYOUT_BUILD_DIR) / "assets/Sprites", dir.path() / "assets/Sprites", fs::copy_options::recursive);
        GameSettings::Set(TestSettings());
        // The lambda reads now through this, so assigning now in a test moves the game's date;
        // stepping frames does not.
        TimeUtils::SetClock([this] { return now; });
        t.app().input().mousePresent = false;
        RegisterCoreComponents(t->components());
        // Registration order decides which class an id ends up with: probes for the listed screens
        // that have a layer, then the real screens over them, then probes again for the few to be
        // watched. Moving RegisterScreenComponents last would put real classes back on those ids.
        for (const ScreenInfo& s : ScreenTable())
            if (s.layer) RegisterView<ProbeView>(t->components(), s.id);  // every screen the game opens
        RegisterScreenComponents(t->components());
        // The level screens these tests only watch open stay probes.
        for (UIID probe : {UIID::PanelTips, UIID::PanelGame, UIID::PanelConfirm, UIID::PanelVictory}) RegisterView<ProbeView>(t->components(), probe);
        RegisterView<ToastProbe>(t->components(), UIID::PanelItemTips);
        ToastProbe::lists = &toasts;
        for (UIID probe : {UIID::PanelTips, UIID::PanelItemTips, UIID::PanelGame, UIID::PanelConfirm, UIID::PanelVictory}) writeProbe(probe);
        EventMgr::Create();
        IScheduler::Create(t.app());
        AssetLoader::Create(t.app());
        UserCacheMgr::Create(t.app());
        UserCacheMgr::Instance->InitSaveLocalData();
        t.scene().createNode("AdHandler")->addComponent<AdHandler>();
        ProbeView::log = &log;
        Ads::Use(&host);
        fx::Node* root = t.scene().createNode("UIRoot");
        root->addComponent<fx::RectTransform>();
        root->addComponent<fx::Canvas>();
        mgr = t.scene().createNode("UIMgr", root)->addComponent<UIMgr>();
        mgr->uiRoot = root;
        for (EventName e : {EventName::OPENUI, EventName::CLOSEUI, EventName::RefreshBtnInfo, EventName::RefreshDragSpeed})
            EventMgr::Instance->AddEventListener(e, EventListenerDelegate([this](UEvent& ev) {
                                                     std::string s = EventNameText(ev.eventType);
                                                     // Arguments are joined to the event name with
                                                     // colons, giving name:A:B for two of them. An
                                                     // integer is taken as a view id and written as that
                                                     // view's name; other values are written as strings.
                                                     for (const auto& v : ev.eventParams) s += ":" + (v.isInt() ? UIIDName(static_cast<UIID>(v.asInt())) : v.asString());
                                                     events.push_back(s);
                                                 }));
        t.step();
    }
    ~ScreenWorld() {
        // host, log, events and toasts are declared after t, so they are destroyed before it.
        // Clearing the static pointers and ending the event bus first keeps the app's teardown
        // from reaching them.
        Ads::Use(nullptr);
        ProbeView::log = nullptr;
        ToastProbe::lists = nullptr;
        EventMgr::Terminate();
        TimeUtils::SetClock(nullptr);
        GameSettings::Reset();
    }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }
    // Opens a view and runs until its set-up and opening animation are done.
    template <class T>
    T* open(UIID id, UIID from = UIID::UINone, UIParams list = {}) {
        mgr->OpenView(id, from, std::move(list));
        t.runFor(0.5);
        return mgr->GetView<T>(id);
    }
    static void press(IButton* b) {
        ASSERT_NE(b, nullptr);
        // This calls the handler directly, with no touch or hit test, so whether another view
        // covers the button plays no part.
        b->OnPointerClick({});
    }
    // The payload text of the probe views opened so far, as "View:text".
    std::vector<std::string> probesOpened() const {
        std::vector<std::string> out;
        // rfind from position 0 matches only a prefix, and 5 is the length of "Init:", so
        // "Init:PanelGame:3" gives "PanelGame:3". Other log lines are passed over.
        for (const auto& l : log)
            if (l.rfind("Init:", 0) == 0) out.push_back(l.substr(5));
        return out;
    }
    int count(const std::string& event) const {
        int n = 0;
        // The whole recorded line must match, arguments included; a bare event name does not count
        // entries that carry arguments.
        for (const auto& e : events) n += e == event;
        return n;
    }

    TempDir dir;
    TimeUtils::Clock::time_point now = LocalTime(2026, 3, 10, 12, 0);
    TestApp t;
    FakeHost host;
    UIMgr* mgr = nullptr;
    std::vector<std::string> log, events;
    std::vector<ToastList> toasts;

private:
    void writeProbe(UIID id) {
        // UIIDName supplies both the file name and the component type, so the template for an id
        // names the probe registered under that id.
        std::ofstream(dir.path() / "assets/Interface" / (UIIDName(id) + ".tpl"))
            << R"({ "root": { "name": "X", "components": [ {"type": "RectTransform"}, {"type": "Canvas"}, {"type": ")" << UIIDName(id) << R"("} ] } })";
    }
};

}  // namespace fxtest
