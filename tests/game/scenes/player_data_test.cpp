// The player's data as a player meets it in the shipped game: the real scenes and templates over
// the desktop hosts, as `flyout --host sim` runs them (cloud archives as files in a folder, the
// simulated phone host for videos and exchange codes). A phone is a data folder; phones of one
// player share a cloud folder. Buttons are tapped through the UI event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/PlayerWorld.h"
#include "ShippedGameWorld.h"
#include "HostSim.h"
#include "TestApp.h"
#include "backends/desktop/DesktopAdsHost.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "game/aids/HintSkill.h"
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
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelTips.h"

namespace {

namespace fs = std::filesystem;

// The shipped asset folder, with small levels of our own: a column of cubes free to leave.
class ShippedAssets {
public:
    ShippedAssets() {
        const fs::path src(FLYOUT_SOURCE_DIR);
        fs::copy(src / "assets", dir.path(), fs::copy_options::recursive);
        const fs::path sprites = fs::path(FLYOUT_BUILD_DIR) / "assets/Sprites";
        if (fs::exists(sprites)) fs::copy(sprites, dir.path() / "Sprites", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* folder : {"Levels", "Challenge"}) {
            fs::create_directories(dir.path() / folder);
            for (int n = 1; n <= 30; ++n) {
                std::string blocks;
                for (int i = 0; i < 6; ++i)
                    blocks += std::string(i ? "," : "") + "{\"pos\":{\"x\":0,\"y\":" + std::to_string(i) + ",\"z\":0},\"color\":1,\"dir\":5}";
                std::ofstream(dir.path() / folder / ("Level" + std::to_string(n) + ".json"))
                    << "{\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"blocks\":[" << blocks << "]}";
            }
        }
    }
    std::string str() const { return dir.str(); }
    fxtest::TempDir dir;
};

// One phone running the shipped game until it quits as `main()` ends it.
class Phone : public shippedgame::Driver {
public:
    Phone(const ShippedAssets& assets, const fs::path& data, const fs::path& cloud) {
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();  // the bridge is chosen once per run
        Constants::IsDayChallenge = false;
        Constants::ChallengeLevel = 1;
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.string();
        cfg.screenSize = {750, 1334};
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        fx::App& app = t->app();
        app.host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(cloud.string(), CloudSaveManager::kReceiverName));
        fxtest::InstallHostSim(app, data.string());
        HostSimCards::CreateOnOwnNode(app);
        GameFlowOptions flow;
        flow.onMainReady = [this](Main&) { mainReady = true; };
        RegisterGameScenes(app, std::move(flow));
        app.loadScene(Load::kSceneName);
        runUntil([&] { return mainReady && Load::Ready(); });
        EXPECT_TRUE(mainReady && Load::Ready()) << "the game did not start";
        t->runFor(1.5);  // the first screen opens
    }
    ~Phone() { quit(); }
    // As `main()` ends a run: the quit notice, then the flush of a waiting upload.
    void quit() {
        if (!t) return;
        t->app().notifyApplicationQuit();
        FlushGameData();
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
        Constants::IsDayChallenge = false;
    }

    bool mainReady = false;
};

// A record stored on a phone before the game starts, as an earlier run left it.
void StoreRecord(const fs::path& data, const std::string& text) {
    fs::create_directories(data);
    fx::Prefs p;
    ASSERT_TRUE(p.open((data / "prefs.json").string()));
    p.SetString("UserData", text);
    ASSERT_TRUE(p.Save());
}

std::optional<nlohmann::json> CloudArchive(const fs::path& cloud) {
    std::ifstream in(cloud / "UserData.json");
    if (!in) return std::nullopt;
    return nlohmann::json::parse(in, nullptr, false);
}

class ShippedGame : public ::testing::Test {
protected:
    void SetUp() override { TimeUtils::SetClock([] { return fxtest::LocalTime(2026, 5, 1, 12, 0); }); }
    void TearDown() override { TimeUtils::SetClock(nullptr); }
    fs::path phoneDir(const char* name) const { return data.path() / name; }
    fs::path cloud() const { return data.path() / "cloud"; }
    ShippedAssets assets;
    fxtest::TempDir data;
};

TEST_F(ShippedGame, ClearingAllDataLeavesNoProgressForTheNextStart) {
    // A level won and a bomb bought: the win went to the cloud at once, the bomb waits for its slot.
    struct Case {
        const char* name;
        double runAfterClear;  // the game may still run a while (on the page it is not ended)
    };
    const Case cases[] = {{"quit at once", 0.0}, {"still running when the upload falls due", 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fxtest::TempDir run;
        const fs::path a = run.path() / "a", b = run.path() / "b", sky = run.path() / "cloud";
        {
            Phone p(assets, a, sky);
            PanelGame* game = p.view<PanelGame>(UIID::PanelGame);  // a first-level player plays at once
            ASSERT_NE(game, nullptr);
            p.record().AddLevel(4);
            p.record().AddBomb(3);
            ASSERT_TRUE(CloudSaveManager::Instance->_hasPending);
            ASSERT_TRUE(p.tap(game->btnSettings));
            auto* settings = p.waitFor<PanelSettings>(UIID::PanelSettings);
            ASSERT_NE(settings, nullptr);
            ASSERT_TRUE(p.tap(settings->btnClear));
            auto* confirm = p.waitFor<PanelConfirm>(UIID::PanelConfirm);
            ASSERT_NE(confirm, nullptr);
            ASSERT_TRUE(p.tap(confirm->btnConfirm));
            EXPECT_TRUE(p.runUntil([&] { return p.t->app().quitRequested(); }, 2.0));
            p.t->runFor(c.runAfterClear);
        }
        EXPECT_FALSE(CloudArchive(sky).has_value());
        for (const fs::path& phone : {a, b}) {  // the same phone again, and a new one
            Phone p(assets, phone, sky);
            EXPECT_EQ(p.record().GetLevel(), 1);
            EXPECT_EQ(p.record().GetBomb(), 0);
        }
    }
}

TEST_F(ShippedGame, GoldEarnedInTheShopReachesTheCloudAndASecondPhone) {
    int gold = 0;
    {
        Phone p(assets, phoneDir("a"), cloud());
        p.record().AddLevel(1);  // the cloud copy is made now; the gold comes later
        p.t->runFor(3.5);
        UIMgr::Instance->OpenView(UIID::PanelShop, UIID::PanelHome);
        auto* shop = p.waitFor<PanelShop>(UIID::PanelShop);
        ASSERT_NE(shop, nullptr);
        ASSERT_FALSE(shop->items.empty());
        ASSERT_EQ(PanelShop::Config[0].type, ShopItemType::AdReward);
        ASSERT_TRUE(p.tap(shop->items[0]));
        ASSERT_TRUE(p.runUntil([&] { return p.record().GetGoldNum() > 0; }, 8.0));  // the video runs to its end
        gold = p.record().GetGoldNum();
        EXPECT_EQ(gold, PanelShop::Config[0].reward);
        p.t->runFor(3.5);
        const auto archive = CloudArchive(cloud());
        ASSERT_TRUE(archive && archive->is_object());
        EXPECT_EQ(archive->value("goldNum", -1), gold);
        p.t->app().quit();
    }
    Phone other(assets, phoneDir("b"), cloud());
    EXPECT_EQ(other.record().GetGoldNum(), gold);
    EXPECT_EQ(other.record().GetLevel(), 2);
}

TEST_F(ShippedGame, ExchangeAmountsOutsideThirtyTwoBitsGrantNothing) {
    struct Case {
        const char* answer;
        int bombs, lights;
        bool refused;
    };
    const Case cases[] = {
        {R"([{"name":"bomb","number":2147483648}])", 0, 0, true},
        {R"([{"name":"light","number":4294967299}])", 0, 0, true},
        {R"([{"name":"bomb","number":2},{"name":"light","number":3}])", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fxtest::TempDir run;
        const fs::path phone = run.path() / "a";
        StoreRecord(phone, R"({"level":8,"last_date":"2026-05-01"})");  // a player who lands on the home screen
        std::ofstream(phone / "exchange_codes.json") << nlohmann::json{{"GIFT", c.answer}}.dump();
        Phone p(assets, phone, run.path() / "cloud");
        auto* home = p.view<PanelHome>(UIID::PanelHome);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(p.tap(home->btnSettings));
        auto* settings = p.waitFor<PanelSettings>(UIID::PanelSettings);
        ASSERT_NE(settings, nullptr);
        settings->_exchangeField->setText("GIFT");
        ASSERT_TRUE(p.tap(settings->btnExchange));
        p.t->runFor(1.0);
        EXPECT_EQ(p.record().GetBomb(), c.bombs);
        EXPECT_EQ(p.record().GetLight(), c.lights);
        const PanelTips* tips = p.view<PanelTips>(UIID::PanelTips);
        EXPECT_EQ(tips ? tips->shown : 0, c.refused ? 1 : 0);
        EXPECT_EQ(p.view<BaseUI>(UIID::PanelSettings) != nullptr, c.refused);
        p.t->runFor(3.5);
        if (const auto archive = CloudArchive(run.path() / "cloud")) {
            EXPECT_GE(archive->value("bomb", -1), 0);
            EXPECT_GE(archive->value("light", -1), 0);
        }
    }
}

TEST_F(ShippedGame, AHintEarnedByAVideoWhileTheSkillScreenClosesStillStarts) {
    Phone p(assets, phoneDir("a"), cloud());
    auto* game = p.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(p.record().GetLight(), 0);
    ASSERT_TRUE(p.tap(game->btnLight));
    auto* skills = p.waitFor<PanelSkills>(UIID::PanelSkills);
    ASSERT_NE(skills, nullptr);
    ASSERT_TRUE(p.tap(skills->btnClaim));
    ASSERT_TRUE(p.runUntil([&] { return p.view<BaseUI>(UIID::SimVideo) != nullptr; }, 2.0));
    // The ✕ of the skill screen under the video: the screen closes before the video has ended.
    skills->btnClose->OnPointerClick(fx::PointerEvent{});
    p.t->runFor(1.0);
    EXPECT_EQ(p.view<PanelSkills>(UIID::PanelSkills), nullptr);
    ASSERT_TRUE(p.runUntil([&] { return p.view<BaseUI>(UIID::SimVideo) == nullptr; }, 8.0));
    p.t->runFor(0.5);
    ASSERT_NE(game->_hint.get(), nullptr);
    EXPECT_TRUE(game->_hint->IsHinting());
    EXPECT_EQ(p.record().GetLight(), 0);  // granted for this one use
}

TEST_F(ShippedGame, ADamagedDailyCounterStillStartsAChallengeLevel) {
    StoreRecord(phoneDir("a"), R"({"level":8,"everyDay":-5,"last_date":"2026-05-01"})");
    Phone p(assets, phoneDir("a"), cloud());
    auto* home = p.view<PanelHome>(UIID::PanelHome);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(p.tap(home->btnDaily));
    p.t->runFor(0.5);
    EXPECT_TRUE(Constants::IsDayChallenge);
    EXPECT_GE(Constants::ChallengeLevel, 1);
    EXPECT_LE(Constants::ChallengeLevel, PanelHome::kChallengeLevels);
}

TEST_F(ShippedGame, TheDragSpeedSliderShowsTheSpeedWhenTheSettingsReopen) {
    Phone p(assets, phoneDir("a"), cloud());
    auto* game = p.view<PanelGame>(UIID::PanelGame);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(p.tap(game->btnSettings));
    auto* settings = p.waitFor<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(settings, nullptr);
    // A finger on the track, near its right end.
    fx::Slider* slider = settings->slider.get();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->handleRect.get(), nullptr);
    const fx::Rect track = slider->handleRect->node()->parent()->getComponent<fx::RectTransform>()->worldRect();
    const float scale = fx::Canvas::Of(slider->node())->scaleFactor();
    p.t->tapTouch(fx::vec2(track.min.x + track.size().x * 0.9f, track.center().y) * scale);
    const float speed = Constants::dragSpeed;
    EXPECT_NEAR(speed, 0.9f, 0.02f);
    const fx::vec2 handleAt = slider->handleRect->worldRect().center();
    ASSERT_TRUE(p.tap(settings->btnClose));
    p.t->runFor(1.0);
    ASSERT_EQ(p.view<PanelSettings>(UIID::PanelSettings), nullptr);

    ASSERT_TRUE(p.tap(game->btnSettings));
    settings = p.waitFor<PanelSettings>(UIID::PanelSettings);
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->slider->value(), speed);
    EXPECT_FLOAT_EQ(Constants::dragSpeed, speed);
    EXPECT_NEAR(settings->slider->handleRect->worldRect().center().x, handleAt.x, 0.5f);
    Constants::dragSpeed = 0.5f;
}

}  // namespace
