#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "TestApp.h"
#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/EventMgr.h"
#include "game/core/IScheduler.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostBridge.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"

namespace {

const std::string kFixtures = std::string(FLYOUT_SOURCE_DIR) + "/tests/game/data/fixtures";

// One phone of a player: a data folder, the shared cloud folder behind the desktop host, the
// loading scene. The main scene is an empty stand-in: these tests are about start-up.
struct Phone {
    Phone(const std::string& dataDir, const std::string& cloudDir) {
        cfg.dataDir = dataDir;
        cfg.assetRoot = kFixtures;
        GameSettings::Set(fxtest::TestSettings());
        t = std::make_unique<fxtest::TestApp>(cfg);
        // As the front end does: the desktop cloud host serves the cloud bridge's class.
        (*t)->host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(cloudDir, CloudSaveManager::kReceiverName));
        RegisterGameScenes(t->app());
        t->app().registerScene(Main::kSceneName, [this](fx::App&) { mainStarted = true; });
        t->app().loadScene(Load::kSceneName);
    }
    ~Phone() {
        FlushGameData();
        t.reset();
        EventMgr::Terminate();
        AdsMgr::Terminate();
    }
    void runUntilReady() {
        for (int i = 0; i < 30 && !Load::Ready(); ++i) t->step();
        if (Load::Ready()) readyLevel = UserCacheMgr::Instance->GetUserData()->GetLevel();
    }
    int win() { return UserCacheMgr::Instance->GetUserData()->AddLevel(1); }

    fx::AppConfig cfg;
    std::unique_ptr<fxtest::TestApp> t;
    int readyLevel = -1;
    bool mainStarted = false;
};

TEST(LoadScene, ManagersComeUpInOrderTheTableLoadsAndTheMainSceneFollows) {
    fxtest::TempDir dir;
    fx::Log::Capture cap;
    Phone p(dir.str() + "/a", dir.str() + "/cloud");
    p.t->step();  // the loading scene is built at the end of the first frame
    ASSERT_NE(IScheduler::Instance, nullptr);
    ASSERT_NE(EventMgr::Instance, nullptr);
    ASSERT_NE(AssetLoader::Instance, nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < p.t->scene().rootCount(); ++i) names.push_back(p.t->scene().root(i)->name);
    // The receiver of host answers first, then the managers in their order (the ads manager is a
    // plain object), then the UI root that lives across scenes.
    EXPECT_EQ(names, (std::vector<std::string>{"Load", "AdHandler", "Core.Utils.IScheduler", "DataMgr", "Core.Utils.UserCacheMgr", "Core.Mgr.AssetLoader",
                                               "CloudSaveManager", "UIRoot"}));
    ASSERT_NE(AdsMgr::Instance, nullptr);
    EXPECT_NE(AdsMgr::Instance->_curPlatform, nullptr);
    EXPECT_FALSE(p.mainStarted);
    p.runUntilReady();
    EXPECT_EQ(p.readyLevel, 1);
    EXPECT_TRUE(Load::Ready());
    EXPECT_EQ(DataMgr::Instance->GetMusicCfgs().size(), 2u);
    EXPECT_TRUE(cap.contains("[Load] 云存档同步完成"));
    EXPECT_TRUE(cap.contains("[CloudSave] 云端无存档"));
    // No phone host here: the desktop bridge logs the launch events.
    EXPECT_EQ(cap.count("TrackEvent:Loading"), 2);  // "Loading" and "Loading2"
    EXPECT_EQ(cap.count("TrackEvent:Loading2"), 1);
    EXPECT_FALSE(p.mainStarted);  // the 2.5 s count decides, not the queue
    p.t->runFor(Load::kProgressSeconds);
    EXPECT_TRUE(p.mainStarted);
    EXPECT_EQ(p.t->app().sceneName(), Main::kSceneName);
    EXPECT_EQ(p.t->scene().find("Load"), nullptr);  // the loading scene is gone, its managers stay
    EXPECT_NE(UserCacheMgr::Instance, nullptr);
}

TEST(LoadScene, TwoDataFoldersSharingACloudFolderActLikeTwoPhones) {
    fxtest::TempDir dir;
    const std::string cloud = dir.str() + "/cloud";
    {
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        EXPECT_EQ(a.readyLevel, 1);
        EXPECT_EQ(a.win(), 2);
        EXPECT_EQ(a.win(), 3);  // within 3 s: waits for its upload slot
        a.t->frames(3);
    }  // quitting sends the waiting upload
    {
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        EXPECT_EQ(a.readyLevel, 3);  // its own device copy
    }
    {
        fx::Log::Capture cap;
        Phone b(dir.str() + "/phoneB", cloud);
        b.runUntilReady();
        EXPECT_EQ(b.readyLevel, 3);  // adopted from the cloud at its first start
        EXPECT_TRUE(cap.contains("[BaseData] 使用云端数据: UserData"));
        EXPECT_EQ(b.win(), 4);
        b.t->frames(3);
    }
    {
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        EXPECT_EQ(a.readyLevel, 4);  // the higher level from the other phone
    }
}

TEST(LoadScene, TheInstallationEventGoesOutOnTheFirstLaunchOnly) {
    fxtest::TempDir dir;
    for (int launch = 0; launch < 2; ++launch) {
        fx::Log::Capture cap;
        Phone p(dir.str() + "/a", dir.str() + "/cloud");
        p.runUntilReady();
        ASSERT_TRUE(Load::Ready());
        EXPECT_EQ(cap.count("TrackEvent:Loading2"), launch == 0 ? 1 : 0) << launch;
        EXPECT_EQ(cap.count("TrackEvent:Loading"), launch == 0 ? 2 : 1) << launch;  // "Loading" every time
    }
}

}  // namespace
