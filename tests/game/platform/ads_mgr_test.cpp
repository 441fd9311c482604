/*
 * Runs the ads manager against two bridges and checks what leaves the game and what comes back.
 * AdsWorld builds a headless app on a temporary data folder. A phone world records host calls as
 * text through sent() and plays host replies through answer(), which steps one frame so the
 * receiver can pass them on. A desktop world has no host attached, and its bridge replies inside
 * the call itself. The managers are process-wide instances, so a world must close before another
 * opens, and restart() does just that while keeping the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../core/ui_world.h"
#include "../data/PlayerWorld.h"
#include "ScriptedHost.h"
#include "TestApp.h"
#include "engine/log/Log.h"
#include "game/core/ICacheUtils.h"
#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/PlatformAndroid.h"
#include "game/platform/PlatformEditor.h"

namespace {

using fxtest::ProbeView;

// A headless app with a data folder, a UI manager whose toast is a probe view, the receiver of
// host answers, a player record and the ads manager. With `phone` a scripted host serves every
// host class, so the phone bridge is chosen; without, nothing does and the desktop bridge is.
class AdsWorld {
public:
    explicit AdsWorld(bool phone = true) : phone_(phone) {
        // Data and assets both live under the temporary folder, so a restart finds the earlier
        // run's preferences while separate tests share nothing.
        cfg.dataDir = dir.str() + "/data";
        cfg.assetRoot = dir.str() + "/assets";
        cfg.screenSize = {750, 1334};
        std::filesystem::create_directories(dir.path() / "assets" / "Interface");
        std::filesystem::create_directories(dir.path() / "assets" / "Cfgs");
        std::filesystem::copy_file(std::filesystem::path(FLYOUT_SOURCE_DIR) / "assets/Cfgs/Texts.json", dir.path() / "assets/Cfgs/Texts.json");
        // A minimal template for the toast: its root carries the component type that open()
        // registers as a probe view, so showing a toast leaves readable lines in the log.
        std::ofstream(dir.path() / "assets" / "Interface" / "PanelToast.tpl") << R"({ "root": { "name": "T", "components": [
            {"type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]}, {"type": "Canvas"}, {"type": "PanelToast"} ] } })";
        GameSettings::Set(fxtest::TestSettings());
        // The probe's log is a static pointer into this object. It is set before open() can create
        // a view and cleared in the destructor after close(), so no view writes to a dead vector.
        ProbeView::log = &log;
        open();
    }
    ~AdsWorld() {
        close();
        ProbeView::log = nullptr;
        GameSettings::Reset();
    }
    // A new run on the same data folder.
    void restart() {
        close();
        open();
    }
    fx::App& app() { return t->app(); }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }
    // The calls of one method the host received, as "text,text,...".
    std::vector<std::string> sent(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : host.calls) {
            if (c.method != method) continue;
            std::string s;
            for (size_t i = 0; i < c.args.size(); ++i) {
                if (i) s += ",";
                // Integers get a leading "#" so that a number and a text with the same digits
                // differ: a score of 41 sent as an integer reads "#41", while a rate box argument
                // sent as text reads "1".
                if (const auto* n = std::get_if<int32_t>(&c.args[i])) s += "#" + std::to_string(*n);
                else s += std::get<std::string>(c.args[i]);
            }
            out.push_back(s);
        }
        return out;
    }
    void answer(const std::string& method, const std::string& text) {
        // The reply is addressed to the receiver by name, and the step afterwards gives the app a
        // frame in which to deliver it. Without the step the callbacks would not have run when the
        // test looks.
        host.Answer(AdHandler::kReceiverName, method, text);
        t->step();
    }

    fxtest::TempDir dir;
    fx::AppConfig cfg;
    ScriptedHost host;
    std::unique_ptr<fxtest::TestApp> t;
    std::vector<std::string> log;

private:
    void open() {
        // Clearing here makes the recorded calls those of the current run, so after restart() the
        // counts start again with the InitSdk call made further down.
        host.calls.clear();
        t = std::make_unique<fxtest::TestApp>(cfg);
        // Attach the host before InitSdk below: whether a host serves the bridge's class decides
        // between the phone and the desktop bridge.
        if (phone_) host.attach(t->app().host());
        RegisterCoreComponents(t->app().components());
        RegisterView<ProbeView>(t->app().components(), UIID::PanelToast);
        EventMgr::Create();
        IScheduler::Create(t->app());
        AssetLoader::Create(t->app());
        fx::Node* root = t->scene().createNode("UIRoot");
        root->addComponent<fx::RectTransform>();
        root->addComponent<fx::Canvas>();
        t->scene().createNode("UIMgr", root)->addComponent<UIMgr>()->uiRoot = root;
        AdHandler::CreateOnOwnNode(t->app());
        UserCacheMgr::Create(t->app())->InitSaveLocalData();
        record().GetRawData().abType = 0;  // a new record draws its group
        AdsMgr::Create()->InitSdk();
        // One frame lets the new nodes and components start before a test uses them.
        t->step();
    }
    void close() {
        // Teardown runs against the order of creation: the ads manager goes while the app still
        // exists, then the app with its scene, and the event manager last, so components being
        // destroyed can still find it.
        AdsMgr::Terminate();
        t.reset();
        EventMgr::Terminate();
    }
    bool phone_;
};

TEST(AdsMgrPhone, EveryOperationIsItsHostCallWithTheseTexts) {
    AdsWorld w;
    AdsMgr& ads = *AdsMgr::Instance;
    ASSERT_NE(dynamic_cast<PlatformAndroid*>(ads._curPlatform.get()), nullptr);
    EXPECT_EQ(w.host.calls.at(0).className, "test.player.AdsMgr");
    // Group 1 is tagged "userB" in the tracking text expected below, where the fixture's default
    // group 0 would give "userA".
    w.record().GetRawData().abType = 1;
    ads.TrackEvent("game", "Loading");
    ads.DisplayBannerAd();
    ads.ConcealBannerAd();
    ads.ShowRateBox(1);
    ads.SetScore("abcdefghijklmnopqr", 41);
    ads.OpenRank();
    ads.ExchangeCode("A-1 b");
    ads.OpenUrl("https://example.invalid/store");
    ads.Shake();
    ads.DisplayInterstitialAd();
    // The three calls from here on pass callbacks but get no reply, so the test sees the bare
    // requests. The missing replies also explain why no videoTotal or insertTotal event is in the
    // table.
    ads.DisplayRewardVideoAd([](bool, const std::string&) {});
    ads.CheckLogin([](bool) {});
    ads.Login([](bool) {});
    for (const auto& c : w.host.calls) EXPECT_EQ(c.className, "test.player.AdsMgr");
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"InitSdk", {""}},
        {"TrackEvent", {"userB,game,1.0.0_Loading"}},
        {"ShowBanner", {""}},
        {"HideBanner", {""}},
        {"ShowRateBox", {"1"}},
        {"SetScore", {"abcdefghijklmnopqr,#41"}},
        {"OpenRank", {""}},  // one empty text: the host knows its board
        {"ExchangeCode", {"A-1 b"}},
        {"OpenUrl", {"https://example.invalid/store"}},
        {"Shake", {""}},
        {"ShowInsert", {""}},
        {"ShowRewardVideo", {""}},
        {"CheckLogin", {""}},
        {"Login", {""}},
    };
    for (const auto& [method, args] : expected) EXPECT_EQ(w.sent(method), args) << method;
    // Each method in the table has one entry, so equal totals prove that nothing beyond these 14
    // calls reached the host, InitSdk from the fixture included.
    EXPECT_EQ(w.host.calls.size(), expected.size());
}

TEST(AdsMgrPhone, TheGroupTagFollowsTheRecordAndAnUnknownGroupSendsNothing) {
    AdsWorld w;
    // Groups 0, 2 and 3 give userA, userC and userD. Groups 4 and -1 have no tag, so five calls
    // leave three events; group 1 is covered by the test above.
    for (int ab : {0, 2, 3, 4, -1}) {
        w.record().GetRawData().abType = ab;
        AdsMgr::Instance->TrackEvent("pay", "skillTips");
    }
    EXPECT_EQ(w.sent("TrackEvent"), (std::vector<std::string>{"userA,pay,1.0.0_skillTips", "userC,pay,1.0.0_skillTips", "userD,pay,1.0.0_skillTips"}));
}

TEST(AdsMgrPhone, RewardVideoAnswers) {
    AdsWorld w;
    AdsMgr& ads = *AdsMgr::Instance;
    ads.DisplayRewardVideoAd([&](bool ok, const std::string& err) { w.log.push_back(std::string("cb:") + (ok ? "yes" : "no") + err); });
    // Only the exact text "true" rewards; each answer calls the stored callback again.
    for (const char* text : {"True", "", "true ", "\xff\xfe", "true"}) w.answer("OnVideoReward", text);
    // The probe also logs a Start line on its own schedule. Dropping lines with that prefix leaves
    // the order of callbacks and toasts, which is what matters here.
    std::erase_if(w.log, [](const std::string& s) { return s.rfind("Start:", 0) == 0; });
    // The first refusal opens the toast (Init), and the next three reuse the open one (Refresh).
    // The callback comes before its toast each time, and the final "true" shows no toast at all.
    EXPECT_EQ(w.log, (std::vector<std::string>{"cb:no", "Init:PanelToast:No Ad", "cb:no", "Refresh:PanelToast:No Ad", "cb:no", "Refresh:PanelToast:No Ad",
                                               "cb:no", "Refresh:PanelToast:No Ad", "cb:yes"}));
    // A failed video sends no "videoTotal"; the earned one does.
    EXPECT_EQ(w.sent("TrackEvent"), (std::vector<std::string>{"userA,video,1.0.0_videoTotal"}));
    w.answer("OnVideoReward", "true");  // answered twice: the same callback, the event again
    EXPECT_EQ(w.log.back(), "cb:yes");
    EXPECT_EQ(w.sent("TrackEvent").size(), 2u);
}

TEST(AdsMgrPhone, InterstitialLoginAndExchangeAnswers) {
    AdsWorld w;
    AdsMgr& ads = *AdsMgr::Instance;
    // The callback notes how many events had been sent when it ran, which pins the order:
    // insertTotal goes out first, then the caller is told.
    ads.DisplayInterstitialAd({}, [&] { w.log.push_back("insert done after " + std::to_string(w.sent("TrackEvent").size()) + " event"); });
    // The text of this reply carries no verdict. Unlike the video reply, any wording finishes the
    // interstitial.
    w.answer("OnInsert", "whatever");
    EXPECT_EQ(w.log, (std::vector<std::string>{"insert done after 1 event"}));
    EXPECT_EQ(w.sent("TrackEvent"), (std::vector<std::string>{"userA,insert,1.0.0_insertTotal"}));

    std::vector<std::string> got;
    ads.CheckLogin([&](bool ok) { got.push_back(std::string("check:") + (ok ? "yes" : "no")); });
    ads.Login([&](bool ok) { got.push_back(std::string("login:") + (ok ? "yes" : "no")); });
    w.answer("OnCheck", "TRUE");
    w.answer("OnLogin", "true");
    w.answer("OnChek", "true");  // a wrong name calls nothing
    EXPECT_EQ(got, (std::vector<std::string>{"check:no", "login:yes"}));

    // No settings screen has registered for exchange answers yet: nothing happens.
    fx::Log::Capture cap;
    ads.ExchangeCode("CODE");
    w.answer("OnExchange", R"([{"name":"bomb","number":3}])");
    EXPECT_FALSE(cap.contains(fx::LogLevel::Error, ""));
    AdHandler::Instance->exchangeCallback = [&](const std::string& t) { got.push_back("code:" + t); };
    // A long reply must arrive whole: 100000 characters go in and the same 100000 come out behind
    // the "code:" prefix.
    w.answer("OnExchange", std::string(100000, 'x'));
    EXPECT_EQ(got.back(), "code:" + std::string(100000, 'x'));
}

TEST(AdsMgrPhone, VibrationOffNeverReachesTheBridge) {
    AdsWorld w;
    // The switch is read from the player record at each call, so turning it back on takes effect
    // without a new InitSdk.
    w.record().SetShake(false);
    AdsMgr::Instance->Shake();
    EXPECT_TRUE(w.sent("Shake").empty());
    w.record().SetShake(true);
    AdsMgr::Instance->Shake();
    EXPECT_EQ(w.sent("Shake").size(), 1u);
}

TEST(AdsMgrPhone, OnceOnlyEventsAreSentOncePerInstallationAndSurviveClearingThePlayerData) {
    AdsWorld w;
    AdsMgr::Instance->TrackEvent("game", "Loading2", true);
    EXPECT_EQ(w.sent("TrackEvent").size(), 1u);
    // The mark is keyed by event type and name joined with an underscore, and it sits in the
    // preferences outside the player record, which is why the clearing below leaves it in place.
    EXPECT_EQ(ICacheUtils::GetData(w.app().prefs(), "game_Loading2"), "1");
    w.record().ClearAllData(nullptr);
    w.restart();
    AdsMgr::Instance->TrackEvent("game", "Loading2", true);
    AdsMgr::Instance->TrackEvent("game", "Loading", false);
    // The restart emptied the call list, so the single entry shows that Loading2 was held back by
    // its stored mark while the ordinary event still went out.
    EXPECT_EQ(w.sent("TrackEvent"), (std::vector<std::string>{"userA,game,1.0.0_Loading"}));
    // A mark holding anything but "1" is sent again and set.
    for (const char* other : {"0", "", "1 ", "true"}) {
        ICacheUtils::SetData(w.app().prefs(), "game_Loading2", other);
        AdsMgr::Instance->TrackEvent("game", "Loading2", true);
        EXPECT_EQ(ICacheUtils::GetData(w.app().prefs(), "game_Loading2"), "1") << other;
    }
    // One ordinary event plus four resends, one for each odd mark, makes five.
    EXPECT_EQ(w.sent("TrackEvent").size(), 5u);
}

TEST(AdsMgrEditor, TheDesktopBridgeAnswersAtOnceAndLogsItsTexts) {
    AdsWorld w(false);
    AdsMgr& ads = *AdsMgr::Instance;
    ASSERT_NE(dynamic_cast<PlatformEditor*>(ads._curPlatform.get()), nullptr);
    fx::Log::Capture cap;
    std::vector<std::string> got;
    // No frame is stepped between these calls and the check of their results, so each callback has
    // to run before its call returns.
    ads.DisplayRewardVideoAd([&](bool ok, const std::string& err) { got.push_back(std::string("video:") + (ok ? "yes" : "no") + err); });
    AdHandler::Instance->exchangeCallback = [&](const std::string& t) { got.push_back("code:" + t); };
    ads.ExchangeCode("anything");
    ads.CheckLogin([&](bool ok) { got.push_back(ok ? "check:yes" : "check:no"); });
    ads.Login([&](bool ok) { got.push_back(ok ? "login:yes" : "login:no"); });
    ads.DisplayBannerAd({}, [&] { got.push_back("banner"); });
    ads.ConcealBannerAd({}, [&] { got.push_back("hidden"); });
    ads.DisplayInterstitialAd({}, [&] { got.push_back("insert"); });
    ads.TrackEvent("game", "Main");
    EXPECT_EQ(got, (std::vector<std::string>{"video:yes", "code:true", "check:yes", "login:yes", "banner", "hidden", "insert"}));
    // Each line must appear once. The reward line ends in a flag that reads False while a receiver
    // exists and True once it is gone, as the last part of the test shows.
    for (const char* line : {"reward video   False", "bannerAd display", "bannerad hide", "----------------------------insert ad display------------------",
                             "TrackEvent:videoTotal", "TrackEvent:insertTotal", "TrackEvent:Main"})
        EXPECT_EQ(cap.count(line), 1) << line;
    // Without a receiver the log says so, and the reward still comes at once.
    w.t->scene().destroy(AdHandler::Instance->node());
    w.t->step();
    bool rewarded = false;
    ads.DisplayRewardVideoAd([&](bool ok, const std::string&) { rewarded = ok; });
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(cap.contains("reward video   True"));
}

TEST(AdsMgrEditor, CallsBeforeInitSdkAreDroppedWithALogLine) {
    AdsWorld w(false);
    // The fixture has already run InitSdk, so its manager is thrown away and a fresh one is used
    // without that call. The fixture's own teardown later ends the replacement.
    AdsMgr::Terminate();
    fx::Log::Capture cap;
    bool called = false;
    AdsMgr::Create()->DisplayRewardVideoAd([&](bool, const std::string&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(cap.contains("[AdsMgr] DisplayRewardVideoAd before InitSdk"));
}

}  // namespace
