#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "TestApp.h"
#include "engine/log/Log.h"
#include "game/core/EventMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/HostBridge.h"
#include "game/core/UIMgr.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/PanelToast.h"

namespace {

namespace fs = std::filesystem;

// The whole flow on a small asset folder: Load, then GameMain playing levels.
class GameFlow : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path src(FLYOUT_SOURCE_DIR);
        fs::create_directories(assets.path() / "Cubes");
        fs::create_directories(assets.path() / "Levels");
        fs::copy_file(src / "assets/Cubes/Cube.tpl", assets.path() / "Cubes/Cube.tpl");
        fs::copy(src / "tests/game/data/fixtures/Cfgs", assets.path() / "Cfgs");
        fs::copy_file(src / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        fs::copy(src / "assets/Interface", assets.path() / "Interface");  // the in-game screen plays the levels
        // Level 3 is one free cube; level 2 has no file.
        std::ofstream(assets.path() / "Levels/Level3.json")
            << R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":3}]})";
        GameSettings::Set(fxtest::TestSettings());
    }
    void TearDown() override {
        t.reset();
        EventMgr::Terminate();
    }
    void start(GameFlowOptions options) {
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = (data.path() / "d").string();
        t = std::make_unique<fxtest::TestApp>(cfg);
        options.onMainReady = [this](Main& m) { mainReady = &m; };
        RegisterGameScenes(t->app(), std::move(options));
        t->app().loadScene(Load::kSceneName);
    }
    void runUntil(const std::function<bool()>& done, double bound = 10.0) {
        for (double s = 0; s < bound && !done(); s += fxtest::TestApp::kDt) t->step();
    }
    fxtest::TempDir assets, data;
    std::unique_ptr<fxtest::TestApp> t;
    Main* mainReady = nullptr;
};

TEST_F(GameFlow, ALevelThatCannotLoadIsSkippedAfterThePause) {
    GameFlowOptions options;
    options.level = 2;
    start(std::move(options));
    runUntil([&] { return mainReady != nullptr; });
    ASSERT_NE(mainReady, nullptr);
    EXPECT_EQ(t->app().sceneName(), "GameMain");
    EXPECT_EQ(Main::Instance, mainReady);
    CubeGameManager* gm = mainReady->gameManager.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(mainReady->level(), 2);

    double failedAt = -1, readyAt = -1;
    gm->OnLevelFailed.Subscribe([&](int) { failedAt = t->app().time().unscaledTime; });
    gm->OnLevelReady.Subscribe([&] { readyAt = t->app().time().unscaledTime; });
    runUntil([&] { return readyAt >= 0; });
    ASSERT_GE(failedAt, 0);
    ASSERT_GE(readyAt, 0);
    EXPECT_EQ(mainReady->level(), 3);
    // The next level is asked for after the pause, then loads and spawns in a few frames.
    EXPECT_GE(readyAt - failedAt, Main::kNextLevelPause);
    EXPECT_LT(readyAt - failedAt, Main::kNextLevelPause + 1.0);
}

TEST_F(GameFlow, ThePlayerStartsOnTheStoredLevelUnlessOneIsGiven) {
    start({});
    runUntil([&] { return mainReady != nullptr; });
    ASSERT_NE(mainReady, nullptr);
    EXPECT_EQ(mainReady->level(), 1);
    EXPECT_EQ(UserCacheMgr::Instance->GetUserData()->AddLevel(2), 3);  // stored on the device at once

    for (std::optional<int> given : {std::optional<int>{}, std::optional<int>{7}}) {
        t.reset();
        EventMgr::Terminate();
        mainReady = nullptr;
        GameFlowOptions options;
        options.level = given;
        start(std::move(options));
        runUntil([&] { return mainReady != nullptr; });
        ASSERT_NE(mainReady, nullptr);
        EXPECT_EQ(mainReady->level(), given.value_or(3));
        // A given level is a level skip: it becomes the player's stored level.
        EXPECT_EQ(UserCacheMgr::Instance->GetUserData()->GetLevel(), given.value_or(3));
    }
}

// Offline on the page: the level's file cannot be fetched. The level is kept (nothing skipped,
// nothing stored), the player is told, the fetch is tried again after a growing wait, and the
// level plays once the network is back. The fetcher is the one seam the page's build uses; as on
// the page, the level's file is on the server and lands in the asset folder when fetched.
TEST_F(GameFlow, ALevelThatCannotBeFetchedIsKeptToldAndTriedAgain) {
    const fs::path level3 = assets.path() / "Levels/Level3.json";
    const fs::path served = data.path() / "Level3.json";
    fs::rename(level3, served);
    GameFlowOptions options;
    options.level = 3;
    start(std::move(options));
    bool offline = true;
    std::vector<double> asked;  // when the level's file was asked for
    t->app().assets().setFetcher([&](const std::string& address, std::function<void(bool)> arrived) {
        if (address.find("Levels/Level3.") == std::string::npos) return arrived(true);  // on the device already
        asked.push_back(t->app().time().unscaledTime);
        if (offline) return arrived(false);
        fs::copy_file(served, level3, fs::copy_options::overwrite_existing);
        arrived(true);
    });
    runUntil([&] { return mainReady != nullptr; });
    ASSERT_NE(mainReady, nullptr);
    CubeGameManager* gm = mainReady->gameManager.get();
    ASSERT_NE(gm, nullptr);
    int failed = 0, unreachable = 0, ready = 0;
    gm->OnLevelFailed.Subscribe([&](int) { ++failed; });
    gm->OnLevelUnreachable.Subscribe([&](int level) {
        EXPECT_EQ(level, 3);
        ++unreachable;
    });
    gm->OnLevelReady.Subscribe([&] { ++ready; });
    fx::Log::Capture logs;
    runUntil([&] { return unreachable > 0; });
    ASSERT_EQ(unreachable, 1);
    t->frames(3);
    auto* toast = UIMgr::Instance ? UIMgr::Instance->GetView<PanelToast>(UIID::PanelToast) : nullptr;
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->messageText.get(), nullptr);
    EXPECT_EQ(toast->messageText->text, std::string("网络异常，正在重新加载关卡…"));
    EXPECT_TRUE(logs.contains(fx::LogLevel::Error, "[LevelLoader] 网络加载失败: "));

    // Still offline for a while: asked again after 2 s, then after 4 s more.
    runUntil([] { return false; }, 9.0);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NEAR(asked[1] - asked[0], Main::kRetryFirst, 0.1);
    EXPECT_NEAR(asked[2] - asked[1], 2 * Main::kRetryFirst, 0.1);
    EXPECT_EQ(unreachable, 3);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(mainReady->level(), 3);
    EXPECT_EQ(UserCacheMgr::Instance->GetUserData()->GetLevel(), 3);

    // Back online: the page says so, and the same level loads at once.
    offline = false;
    mainReady->RetryLevel();
    runUntil([&] { return ready > 0; }, 2.0);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(gm->LoadingLevel(), 3);
    EXPECT_EQ(UserCacheMgr::Instance->GetUserData()->GetLevel(), 3);
    // The timer of the wait that was cut short asks for nothing more.
    runUntil([] { return false; }, 10.0);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(ready, 1);
}

// The page's "online" event may come in the very frame a fetch failed, while the failed load is
// still winding down: the wait's retry still comes, and the level loads.
TEST_F(GameFlow, BackOnlineWhileTheFailedLoadWindsDownStillRetries) {
    const fs::path level3 = assets.path() / "Levels/Level3.json";
    const fs::path served = data.path() / "Level3.json";
    fs::rename(level3, served);
    GameFlowOptions options;
    options.level = 3;
    start(std::move(options));
    bool offline = true;
    int asked = 0;
    t->app().assets().setFetcher([&](const std::string& address, std::function<void(bool)> arrived) {
        if (address.find("Levels/Level3.") == std::string::npos) return arrived(true);
        ++asked;
        if (offline) return arrived(false);
        fs::copy_file(served, level3, fs::copy_options::overwrite_existing);
        arrived(true);
    });
    runUntil([&] { return mainReady != nullptr; });
    ASSERT_NE(mainReady, nullptr);
    CubeGameManager* gm = mainReady->gameManager.get();
    ASSERT_NE(gm, nullptr);
    int unreachable = 0, ready = 0;
    gm->OnLevelUnreachable.Subscribe([&](int) { ++unreachable; });
    gm->OnLevelReady.Subscribe([&] { ++ready; });
    runUntil([&] { return unreachable > 0; });
    ASSERT_EQ(unreachable, 1);
    ASSERT_TRUE(gm->IsLoading()) << "the failed load winds down on a later frame";
    offline = false;
    mainReady->RetryLevel();
    runUntil([&] { return ready > 0; }, Main::kRetryFirst + 2.0);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(UserCacheMgr::Instance->GetUserData()->GetLevel(), 3);
}

}  // namespace
