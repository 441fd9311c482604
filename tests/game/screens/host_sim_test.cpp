// The whole game over the desktop host simulator, as `flyout --host sim` runs it: the phone
// bridge, the transport, the simulated host and its cards, with the game's own templates.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/PlayerWorld.h"
#include "HostSim.h"
#include "TestApp.h"
#include "backends/desktop/DesktopAdsHost.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "engine/log/Log.h"
#include "game/core/EventMgr.h"
#include "engine/camera/Camera.h"
#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostSimCards.h"
#include "game/platform/PlatformAndroid.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/PanelToast.h"

namespace {

// Starts the real loading scene with the simulated hosts in place. Tests poll mainReady before
// they touch the managers, then drive ads through AdsMgr and look for the cards that the simulated
// host opens.
class HostSimGame : public ::testing::Test {
protected:
    // The order matters: settings and a cleared AdsMgr come before the app, and the hosts and
    // cards are installed before the first scene loads, because loading already talks to them.
    void SetUp() override {
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();  // the bridge is chosen once per run
        fx::AppConfig cfg;
        cfg.assetRoot = std::string(FLYOUT_SOURCE_DIR) + "/assets";  // the templates and tables as written
        // Everything written at run time goes to the temporary folder, so the source tree's assets
        // are only read.
        cfg.dataDir = data.str();
        cfg.screenSize = {750, 1334};
        t = std::make_unique<fxtest::TestApp>(cfg);
        // As the front end installs them for --host sim.
        fx::App& app = t->app();
        app.host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(data.str() + "/cloud", CloudSaveManager::kReceiverName));
        simHost = fxtest::InstallHostSim(app, data.str());
        HostSimCards::CreateOnOwnNode(app);
        GameFlowOptions flow;
        flow.level = 3;
        flow.onMainReady = [this](Main&) { mainReady = true; };
        // The options are moved away here, so every field has to be set before this call.
        RegisterGameScenes(app, std::move(flow));
        app.loadScene(Load::kSceneName);
    }
    // The app goes first, while the managers and settings its scenes rely on still exist. The
    // singletons are then cleared so that the next test starts with its own.
    void TearDown() override {
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
    }
    // Steps the app until the condition holds or the bound, in simulated seconds, is used up.
    // Running out is silent, so callers check the condition again afterwards.
    void runUntil(const std::function<bool()>& done, double bound = 10.0) {
        for (double s = 0; s < bound && !done(); s += fxtest::TestApp::kDt) t->step();
    }
    // Null while no UI manager exists as well as when the panel is not open, so it can be polled
    // at any moment.
    template <class T>
    T* view(UIID id) {
        return UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
    }
    // Reads the whole log afresh on each call and turns each line into "group key name". A line
    // that is not a JSON object becomes "<bad line>" and a missing field "?", so damage shows up
    // in the comparison.
    std::vector<std::string> analytics() const {
        std::vector<std::string> names;
        std::ifstream in(data.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line gives a discarded value, which fails
            // the is_object test below instead of throwing.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            names.push_back(j.is_object() ? j.value("group", "?") + " " + j.value("key", "?") + " " + j.value("name", "?") : "<bad line>");
        }
        return names;
    }

    // Declared before the app and therefore destroyed after it, so the folder outlasts whatever
    // still writes there.
    fxtest::TempDir data;
    std::unique_ptr<fxtest::TestApp> t;
    DesktopAdsHost* simHost = nullptr;
    bool mainReady = false;
};

TEST_F(HostSimGame, AVideoWatchedToTheEndEarnsASkippedOneNothingAndAnalyticsHoldsEveryEvent) {
    runUntil([&] { return mainReady; });
    ASSERT_TRUE(mainReady);
    ASSERT_NE(dynamic_cast<PlatformAndroid*>(AdsMgr::Instance->_curPlatform.get()), nullptr);
    t->runFor(0.6);  // "Main" half a second after the main scene
    // The group depends on the player's A/B type, so the expected lines are built from the record
    // and not written out.
    const std::string group = PlatformAndroid::GroupTag(UserCacheMgr::Instance->GetUserData()->GetAbType());
    EXPECT_EQ(analytics(), (std::vector<std::string>{group + " game 1.0.0_Loading", group + " game 1.0.0_Loading2", group + " game 1.0.0_Main"}));

    std::vector<std::string> rewards;
    // Every answer is appended, so a video that reported twice would show as an extra entry.
    auto onReward = [&](bool ok, const std::string&) { rewards.push_back(ok ? "earned" : "none"); };

    // Watched to the end: the card counts five seconds down, then the host answers "true".
    AdsMgr::Instance->DisplayRewardVideoAd(onReward);
    runUntil([&] { return view<SimVideoCard>(UIID::SimVideo) != nullptr; }, 2.0);
    SimVideoCard* card = view<SimVideoCard>(UIID::SimVideo);
    ASSERT_NE(card, nullptr);
    // Half a second of the five remains: the label still reads 1 and no reward has been given.
    t->runFor(4.5);
    EXPECT_TRUE(rewards.empty());
    ASSERT_NE(card->countdownText.get(), nullptr);
    EXPECT_EQ(card->countdownText->text, "1");
    runUntil([&] { return !rewards.empty(); }, 1.0);
    EXPECT_EQ(rewards, (std::vector<std::string>{"earned"}));

    // Skipped: no reward, and the toast says so.
    runUntil([&] { return view<SimVideoCard>(UIID::SimVideo) == nullptr; }, 2.0);
    AdsMgr::Instance->DisplayRewardVideoAd(onReward);
    runUntil([&] { return view<SimVideoCard>(UIID::SimVideo) != nullptr; }, 2.0);
    // Looked up again, because the earlier pointer belonged to the first card, which has closed by
    // now.
    card = view<SimVideoCard>(UIID::SimVideo);
    ASSERT_NE(card, nullptr);
    t->runFor(1.0);
    ASSERT_NE(card->btnSkip.get(), nullptr);
    card->btnSkip->OnPointerClick(fx::PointerEvent{});
    runUntil([&] { return rewards.size() == 2; }, 1.0);
    EXPECT_EQ(rewards, (std::vector<std::string>{"earned", "none"}));
    runUntil([&] { return view<PanelToast>(UIID::PanelToast) != nullptr; }, 2.0);
    ASSERT_NE(view<PanelToast>(UIID::PanelToast), nullptr);
    EXPECT_EQ(view<PanelToast>(UIID::PanelToast)->message, "No Ad");

    // The interstitial can be closed after two seconds; closing it is the host's "OnInsert".
    bool insertDone = false;
    AdsMgr::Instance->DisplayInterstitialAd({}, [&] { insertDone = true; });
    runUntil([&] { return view<SimInsertCard>(UIID::SimInsert) != nullptr; }, 2.0);
    SimInsertCard* insert = view<SimInsertCard>(UIID::SimInsert);
    ASSERT_NE(insert, nullptr);
    ASSERT_NE(insert->btnClose.get(), nullptr);
    t->runFor(1.5);
    // The button is there from the start but hidden: still so at 1.5 seconds, shown at 2.1.
    EXPECT_FALSE(insert->btnClose->node()->activeInHierarchy());
    t->runFor(0.6);
    EXPECT_TRUE(insert->btnClose->node()->activeInHierarchy());
    insert->btnClose->OnPointerClick(fx::PointerEvent{});
    runUntil([&] { return insertDone; }, 1.0);
    EXPECT_TRUE(insertDone);

    // The log is compared whole, so any extra event fails. The two videos leave a single
    // videoTotal line between them.
    EXPECT_EQ(analytics(), (std::vector<std::string>{group + " game 1.0.0_Loading", group + " game 1.0.0_Loading2", group + " game 1.0.0_Main",
                                                     group + " video 1.0.0_videoTotal", group + " insert 1.0.0_insertTotal"}));
}

TEST_F(HostSimGame, TheBannerLeaderboardAndShakeShowAndGo) {
    runUntil([&] { return mainReady; });
    AdsMgr& ads = *AdsMgr::Instance;
    ads.DisplayBannerAd();
    runUntil([&] { return view<SimBannerCard>(UIID::SimBanner) != nullptr; }, 2.0);
    EXPECT_NE(view<SimBannerCard>(UIID::SimBanner), nullptr);
    ads.ConcealBannerAd();
    runUntil([&] { return view<SimBannerCard>(UIID::SimBanner) == nullptr; }, 2.0);
    EXPECT_EQ(view<SimBannerCard>(UIID::SimBanner), nullptr);

    // The lower score is sent first, so the expected rows show that both are kept and sorted from
    // the highest down.
    ads.SetScore(GameSettings::Get().leaderboardId, 2);
    ads.SetScore(GameSettings::Get().leaderboardId, 7);
    ads.OpenRank();
    runUntil([&] { return view<SimRankCard>(UIID::SimRank) != nullptr; }, 2.0);
    ASSERT_NE(view<SimRankCard>(UIID::SimRank), nullptr);
    EXPECT_EQ(view<SimRankCard>(UIID::SimRank)->rows, "1.   7\n2.   2");

    // The camera jitters for a moment and comes back to where it was.
    fx::Camera* cam = fx::Camera::main(t->scene());
    ASSERT_NE(cam, nullptr);
    // A copy, not a reference, so it keeps the resting position while the camera moves.
    const fx::vec3 before = cam->node()->localPosition();
    // Set explicitly so that the test does not depend on the shake setting a new record starts
    // with.
    UserCacheMgr::Instance->GetUserData()->SetShake(true);
    ads.Shake();
    t->runFor(0.1);
    EXPECT_NE(cam->node()->localPosition(), before);
    t->runFor(0.5);
    // Compared exactly, without tolerance: the camera must be put back on its stored position, as
    // offsets that merely cancel out could leave a small drift.
    EXPECT_EQ(cam->node()->localPosition(), before);
}

}  // namespace
