// The game over a desktop host simulator that misbehaves (`--host sim:late,twice,never,garbage`):
// the shipped scenes and templates, fingers on the screen, every call of the phone bridge under
// every fault mode. Nothing is granted twice, nothing the host granted is lost, and no screen is
// left waiting for an answer with no way on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedGameWorld.h"
#include "HostSim.h"
#include "TestApp.h"
#include "backends/desktop/DesktopAdsHost.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "engine/camera/Camera.h"
#include "game/core/EventMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostSimCards.h"
#include "game/platform/PlatformAndroid.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelVictory.h"

namespace {

namespace fs = std::filesystem;

struct Mode {
    const char* name;
    HostFaults faults;
    bool answers;   // an answer of the host's reaches the game at all
    bool truthful;  // and says what the host meant
};

HostFaults Faults(const char* list) {
    std::string error;
    return *HostFaults::Parse(list, error);
}

const Mode kModes[] = {
    {"well-behaved", HostFaults{}, true, true},
    {"late", Faults("late"), true, true},
    {"twice", Faults("twice"), true, true},
    {"late,twice", Faults("late,twice"), true, true},
    {"never", Faults("never"), false, false},
    {"garbage", Faults("garbage"), true, false},
};

constexpr int kLevel = 4;
constexpr const char* kOneCube = R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":5}]})";

// The shipped game over the simulator, on level 4 (one cube free to leave, as are the next ones).
// The shipped game over the faulty simulator; taps and waits as the other shipped-game tests drive it.
class FaultyHostGame : public shippedgame::Driver {
public:
    // `fromStart`: the faults hold from the first call (the login check); otherwise the game
    // starts over a well-behaved host and the faulty one takes over on the home screen.
    FaultyHostGame(const HostFaults& faults, bool fromStart) {
        const fs::path src(FLYOUT_SOURCE_DIR), built(FLYOUT_BUILD_DIR);
        fs::copy(src / "tests/game/data/fixtures/Cfgs", assets.path() / "Cfgs");
        for (const char* dir : {"Interface", "Cubes", "Aids"}) fs::copy(src / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        fs::copy(built / "assets/Sprites", assets.path() / "Sprites", fs::copy_options::recursive);
        for (const char* dir : {"SFX", "Notes"})
            if (fs::exists(built / "assets" / dir)) fs::copy(built / "assets" / dir, assets.path() / dir, fs::copy_options::recursive);
        fs::create_directories(assets.path() / "Levels");
        for (int n = kLevel; n <= kLevel + 3; ++n) std::ofstream(assets.path() / "Levels" / ("Level" + std::to_string(n) + ".json")) << kOneCube;
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();  // the bridge is chosen once per run
        Constants::IsDayChallenge = false;
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = (data.path() / "d").string();
        cfg.screenSize = {450, 800};
        shippedgame::StoreEarlierRun(cfg, kLevel);
        std::ofstream(data.path() / "d" / "exchange_codes.json") << R"({"A1":[{"name":"bomb","number":3}]})";
        t = std::make_unique<fxtest::TestApp>(cfg);
        fx::App& app = t->app();
        app.input().mousePresent = false;
        app.host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(cfg.dataDir + "/cloud", CloudSaveManager::kReceiverName));
        install(fromStart ? faults : HostFaults{});
        HostSimCards::CreateOnOwnNode(app);
        RegisterGameScenes(app);
        app.loadScene(Load::kSceneName);
        if (fromStart) return;
        started = t->stepUntil([&] { return homeReady(); }, 20.0);
        install(faults);
        t->runFor(0.5);
    }
    ~FaultyHostGame() {
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
        Constants::GameState = 0;
    }

    // A simulator of its own in the same data folder, as `--host sim:MODES` installs it.
    void install(const HostFaults& faults) {
        fxtest::InstallHostSim(t->app(), (data.path() / "d").string(), faults);
    }

    template <class T>
    T* view(UIID id) const {
        T* v = UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
        return v && !v->isClose ? v : nullptr;
    }
    PanelHome* home() const { return view<PanelHome>(UIID::PanelHome); }
    bool homeReady() const { return home() && home()->btnStart && home()->btnStart->node()->activeInHierarchy(); }
    bool anyCard() const { return view<SimInsertCard>(UIID::SimInsert) || view<SimVideoCard>(UIID::SimVideo) || view<SimRankCard>(UIID::SimRank); }

    // A video card watched to its end, then time for every late or second answer to arrive.
    void watchVideo() {
        ASSERT_TRUE(t->stepUntil([&] { return view<SimVideoCard>(UIID::SimVideo) != nullptr; }, 3.0)) << "no video card";
        ASSERT_TRUE(t->stepUntil([&] { return view<SimVideoCard>(UIID::SimVideo) == nullptr; }, 8.0)) << "the video card stays";
    }
    void waitOutLateAnswers() { t->runFor(HostFaults{}.lateSeconds + 2.0); }
    // Start on the home screen, wait for the cube and tap it: empty, or what went wrong.
    std::string playAndWin() {
        if (!tap(home() ? home()->btnStart.get() : nullptr)) return "no start button";
        CubeGameManager* gm = nullptr;
        if (!t->stepUntil([&] { return (gm = CubeGameManager::Instance) && gm->IsLevelReady(); }, 5.0)) return "the level is not ready";
        t->runFor(0.2);
        Cube* cube = gm->allCubes.empty() ? nullptr : gm->allCubes[0].get();
        if (!cube) return "no cube";
        t->tapTouch(fx::vec2(gm->sceneCamera->WorldToScreenPoint(cube->node()->position())));
        return t->stepUntil([&] { return view<PanelVictory>(UIID::PanelVictory) != nullptr; }, 3.0) ? "" : "no victory screen";
    }
    std::vector<std::string> analytics() const {
        std::vector<std::string> names;
        std::ifstream in(data.path() / "d" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            names.push_back(j.is_object() ? j.value("key", "?") + " " + j.value("name", "?") : "<bad line>");
        }
        return names;
    }
    long count(const std::string& event) const {
        const auto a = analytics();
        return std::count(a.begin(), a.end(), event);
    }

    fxtest::TempDir assets, data;
    bool started = false;
};

// The login check and the login, the first calls of every run: the game reaches its home screen
// whatever the host does with them, or (told "no" in any form) offers the login button, which
// asks again on every press.
TEST(HostFaults, TheLoginNeverHoldsTheLoadingScreen) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        FaultyHostGame g(m.faults, true);
        const bool home = g.t->stepUntil([&] { return g.homeReady(); }, Load::kLoginWait + HostFaults{}.lateSeconds + 6.0);
        if (m.truthful || !m.answers) {
            EXPECT_TRUE(home) << "the loading screen waits for an answer";
            continue;
        }
        EXPECT_FALSE(home);
        Load* load = Load::Instance;
        ASSERT_NE(load, nullptr);
        ASSERT_TRUE(load->btnLogin && load->btnLogin->node()->activeInHierarchy()) << "neither the game nor the login button";
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(g.tap(load->btnLogin)) << "press " << press;
            g.t->runFor(Load::kLoginWait + 1.0);
            ASSERT_EQ(Load::Instance, load);
            EXPECT_TRUE(load->btnLogin->node()->activeInHierarchy());
        }
    }
}

// Every call of the bridge on its way through the game, under every mode.
TEST(HostFaults, EveryCallUnderEveryModeGrantsOnceLosesNothingAndLeavesNoScreenStuck) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.name);
        FaultyHostGame g(m.faults, false);
        ASSERT_TRUE(g.started) << "the game did not start";

        // ShowRewardVideo, from the shop: its gold once for a video the host rewarded.
        ASSERT_TRUE(g.tap(g.home()->btnShop));
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelShop>(UIID::PanelShop) != nullptr; }, 3.0));
        g.t->runFor(0.5);
        PanelShop* shop = g.view<PanelShop>(UIID::PanelShop);
        int video = -1;
        for (size_t i = 0; i < PanelShop::Config.size(); ++i)
            if (PanelShop::Config[i].type == ShopItemType::AdReward && video < 0) video = static_cast<int>(i);
        ASSERT_GE(video, 0);
        ASSERT_LT(static_cast<size_t>(video), shop->items.size());
        int gold = g.record().GetGoldNum();
        ASSERT_TRUE(g.tap(shop->items[static_cast<size_t>(video)]));
        g.watchVideo();
        g.waitOutLateAnswers();
        EXPECT_EQ(g.record().GetGoldNum(), gold + (m.truthful ? PanelShop::Config[static_cast<size_t>(video)].reward : 0)) << "the shop's video";
        EXPECT_FALSE(g.anyCard());
        ASSERT_TRUE(g.tap(g.view<PanelShop>(UIID::PanelShop)->btnBack)) << "the shop cannot be left";
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelShop>(UIID::PanelShop) == nullptr && g.homeReady(); }, 3.0));
        g.t->runFor(1.0);  // the gold's toast goes

        // ShowBanner, SetScore, TrackEvent and ShowRewardVideo again, from the victory screen:
        // the claim pays fifty once and moves one level on; with no word from the host the
        // player presses next, and a late answer pays nothing more.
        ASSERT_EQ(g.playAndWin(), "");
        g.t->runFor(1.5);
        PanelVictory* win = g.view<PanelVictory>(UIID::PanelVictory);
        ASSERT_NE(win, nullptr);
        EXPECT_NE(g.view<SimBannerCard>(UIID::SimBanner), nullptr) << "the victory's banner";
        gold = g.record().GetGoldNum();
        ASSERT_TRUE(g.tap(win->btnClaim));
        g.watchVideo();
        // Paid, it goes after its close delay (and the next level's hard notice); unpaid, it waits.
        (void)g.t->stepUntil([&] { return g.view<PanelVictory>(UIID::PanelVictory) == nullptr; }, 6.0);
        if ((win = g.view<PanelVictory>(UIID::PanelVictory)) != nullptr) {
            ASSERT_TRUE(g.tap(win->btnNext)) << "the victory screen is stuck";
        }
        g.waitOutLateAnswers();
        const bool claimed = m.truthful && !m.faults.late;
        EXPECT_EQ(g.record().GetGoldNum(), gold + (claimed ? 50 : 5)) << "the victory's pay";
        EXPECT_EQ(g.record().GetLevel(), kLevel + 1);
        ASSERT_NE(CubeGameManager::Instance, nullptr);
        EXPECT_TRUE(CubeGameManager::Instance->IsLevelReady()) << "the next level is not in play";
        EXPECT_EQ(g.view<PanelVictory>(UIID::PanelVictory), nullptr);
        EXPECT_EQ(g.view<SimBannerCard>(UIID::SimBanner), nullptr) << "the banner outlives its screen";

        // OpenRank: the board with the level just won, closed with its button.
        if (AdsMgr::Instance) AdsMgr::Instance->OpenRank();
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<SimRankCard>(UIID::SimRank) != nullptr; }, 3.0));
        g.t->runFor(0.5);
        ASSERT_TRUE(g.tap(g.view<SimRankCard>(UIID::SimRank)->btnClose));
        EXPECT_TRUE(g.t->stepUntil([&] { return g.view<SimRankCard>(UIID::SimRank) == nullptr; }, 2.0));

        // ShowInsert: closed by the player after its countdown, whatever the host answers.
        int inserts = 0;
        Ads::DisplayInterstitialAd([&] { ++inserts; });
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<SimInsertCard>(UIID::SimInsert) != nullptr; }, 3.0));
        g.t->runFor(2.5);
        ASSERT_TRUE(g.tap(g.view<SimInsertCard>(UIID::SimInsert)->btnClose));
        g.waitOutLateAnswers();
        EXPECT_EQ(inserts > 0, m.answers);
        EXPECT_FALSE(g.anyCard());

        // ShowRewardVideo for a hint, from the bulb with none in stock: one hint for the video,
        // even when the answer comes after the player has closed the skill screen.
        g.record().AddLight(-g.record().GetLight());
        ASSERT_TRUE(g.tap(g.view<PanelGame>(UIID::PanelGame)->btnLight));
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelSkills>(UIID::PanelSkills) != nullptr; }, 3.0));
        g.t->runFor(0.5);
        ASSERT_TRUE(g.tap(g.view<PanelSkills>(UIID::PanelSkills)->btnClaim));
        g.watchVideo();
        (void)g.t->stepUntil([&] { return g.view<PanelSkills>(UIID::PanelSkills) == nullptr; }, 2.0);
        if (PanelSkills* skills = g.view<PanelSkills>(UIID::PanelSkills)) {
            ASSERT_TRUE(g.tap(skills->btnClose)) << "the skill screen is stuck";
        }
        g.waitOutLateAnswers();
        EXPECT_EQ(g.count("pay 1.0.0_skillTips"), m.truthful ? 1 : 0) << "the hint's video";
        EXPECT_EQ(g.record().GetLight(), 0);
        EXPECT_EQ(g.view<PanelSkills>(UIID::PanelSkills), nullptr);

        // ExchangeCode, from the in-game settings: three bombs once for the code.
        ASSERT_NE(g.view<PanelGame>(UIID::PanelGame), nullptr);
        ASSERT_TRUE(g.tap(g.view<PanelGame>(UIID::PanelGame)->btnSettings));
        ASSERT_TRUE(g.t->stepUntil([&] { return g.view<PanelSettings>(UIID::PanelSettings) != nullptr; }, 3.0));
        g.t->runFor(0.5);
        PanelSettings* settings = g.view<PanelSettings>(UIID::PanelSettings);
        ASSERT_TRUE(settings->_exchangeField);
        const int bombs = g.record().GetBomb();
        settings->_exchangeField->setText("A1");
        ASSERT_TRUE(g.tap(settings->btnExchange));
        g.waitOutLateAnswers();
        EXPECT_EQ(g.record().GetBomb(), bombs + (m.truthful ? 3 : 0)) << "the exchange";
        EXPECT_EQ(g.count("settings 1.0.0_clickSettings"), 1) << "TrackEvent: one line for one event";
        if ((settings = g.view<PanelSettings>(UIID::PanelSettings)) != nullptr) {
            EXPECT_FALSE(m.truthful) << "granted, yet the settings stay";
            ASSERT_TRUE(g.tap(settings->btnClose)) << "the settings cannot be left";
            EXPECT_TRUE(g.t->stepUntil([&] { return g.view<PanelSettings>(UIID::PanelSettings) == nullptr; }, 2.0));
        }

        // Shake, ShowRateBox, OpenUrl and InitSdk again: nothing to answer, nothing to break.
        AdsMgr::Instance->Shake();
        AdsMgr::Instance->ShowRateBox(1);
        AdsMgr::Instance->OpenUrl("https://example.invalid/");
        AdsMgr::Instance->InitSdk();
        g.waitOutLateAnswers();
        EXPECT_FALSE(g.anyCard());
        EXPECT_TRUE(CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady());
        EXPECT_EQ(g.record().GetLevel(), kLevel + 1) << "a late or second answer moved the game on";
    }
}

}  // namespace
