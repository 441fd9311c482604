/*
 * Tests the melody table and the start-up of the game's services, from loading a file to syncing a
 * player between devices. The MelodyTable fixture starts only the loader and DataMgr and follows
 * preload through the frames. Phone starts everything through GameServices on its own data folder,
 * with a desktop cloud host on a folder that several phones can share. The managers are global
 * instances, so phones run one after the other, each in its own scope, and the folders carry the
 * state between them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <type_traits>

#include "PlayerWorld.h"
#include "game/core/AssetLoader.h"
#include "game/core/IScheduler.h"
#include "game/data/Constants.h"
#include "game/data/DataMgr.h"
#include "game/data/GameServices.h"
#include "game/data/UserCacheMgr.h"
#include "backends/desktop/DesktopCloudHost.h"

namespace {

const std::string kFixtures = std::string(FLYOUT_SOURCE_DIR) + "/tests/game/data/fixtures";

class MelodyTable : public ::testing::Test {
protected:
    // The asset root is read when the app is built, so it is set first. The test picks the root:
    // the fixtures or an empty folder.
    void Start(const std::string& root) {
        cfg.assetRoot = root;
        t = std::make_unique<fxtest::TestApp>(cfg);
        AssetLoader::Create();
        DataMgr::Create();
    }
    fx::AppConfig cfg;
    std::unique_ptr<fxtest::TestApp> t;
};

TEST_F(MelodyTable, LoadsInFileOrderThroughTheQueue) {
    Start(kFixtures);
    (*t)->assets().setLatencyFrames(2);
    int done = 0;
    // Preload only queues the work. With a latency of two frames neither the callback nor the
    // table can be there yet, and four frames are enough for both.
    DataMgr::Instance->preload([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    t->frames(4);
    EXPECT_EQ(done, 1);
    const auto& m = DataMgr::Instance->GetMusicCfgs();
    // Stops the test on a wrong size, since the lines below index into the table.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].name, "Twinkle, Twinkle, Little Star");
    EXPECT_EQ(m[1].id, 2);
    EXPECT_EQ(m[1].notes.substr(0, 5), "E4,E4");
    EXPECT_EQ((*t)->assets().loadedCount(), 0u);  // released after reading
}

TEST_F(MelodyTable, MissingOrBrokenTableStillFinishes) {
    fxtest::TempDir dir;
    Start(dir.str());
    fx::Log::Capture cap;
    int done = 0;
    DataMgr::Instance->preload([&] { ++done; });
    t->frames(3);
    // The callback comes once even when the file is missing, so a start that waits for it is not
    // held up. The table just stays empty.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + dir.str() + "/Cfgs/MusicCfg.json"));

    std::filesystem::create_directories(dir.path() / "Cfgs");
    // An id given as text makes the parser refuse the table, so no half-read entry shows up.
    std::ofstream(dir.path() / "Cfgs" / "MusicCfg.json") << "{\"MusicCfg\":[{\"id\":\"one\"}]}";
    DataMgr::Instance->preload(nullptr);  // no callback: ends quietly
    t->frames(3);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[DataMgr]"));
}

TEST(MelodyTableParse, RejectsWrongShapes) {
    // In order: no text, an array at the top, an object where the list belongs, a list item that
    // is no object, a name that is a number, and an id too large for an int.
    const char* bad[] = {"", "[]", "{\"MusicCfg\":{}}", "{\"MusicCfg\":[1]}", "{\"MusicCfg\":[{\"name\":3}]}", "{\"MusicCfg\":[{\"id\":1e20}]}"};
    for (const char* text : bad) EXPECT_FALSE(GameData::Parse(text)) << text;
    // Unknown members are ignored and missing ones keep their empty value, so a short entry is
    // accepted where a wrong kind is not.
    auto ok = GameData::Parse("{\"MusicCfg\":[{\"id\":7,\"extra\":1}]}");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->MusicCfg[0].id, 7);
    EXPECT_EQ(ok->MusicCfg[0].notes, "");
}

// ---- start-up entry: two phones of one player

struct Phone {
    Phone(const std::string& dataDir, const std::string& cloudDir) : cloud(cloudDir) {
        cfg.dataDir = dataDir;
        cfg.assetRoot = kFixtures;
        GameSettings::Set(fxtest::TestSettings());
        t = std::make_unique<fxtest::TestApp>(cfg);
        // As the front end does: the desktop cloud host serves the cloud bridge's class.
        (*t)->host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(cloud, CloudSaveManager::kReceiverName));
        // The cloud host has to be in place before this call, because the start already talks to
        // the cloud.
        GameServices::Start(GameServicesConfig{}, [this](int level) { readyLevel = level; });
    }
    // Shutdown comes first, while the app still runs, because it sends an upload that is still
    // waiting. The bus ends last, after the nodes that may be listening on it.
    ~Phone() {
        GameServices::Shutdown();
        t.reset();
        EventMgr::Terminate();
    }
    void runUntilReady() {
        // Gives up after 30 frames, so a start that never finishes shows as a failed expectation
        // and not as a hang. The level stays at -1 until the ready callback runs.
        for (int i = 0; i < 30 && readyLevel < 0; ++i) t->step();
    }
    std::string cloud;
    fx::AppConfig cfg;
    std::unique_ptr<fxtest::TestApp> t;
    int readyLevel = -1;
};

// The shared flags are numbers where screens write 0 and 1, not truth values.
TEST(ConstantsFlags, StartWithTheirInitialValues) {
    // Fails the build if the type changes. A bool would still compare equal to 0 or 1 at run time,
    // so the checks below could not notice.
    static_assert(std::is_same_v<decltype(Constants::GameState), int>);
    static_assert(std::is_same_v<decltype(Constants::ChallengeLevel), int>);
    EXPECT_EQ(Constants::GameState, 0);
    EXPECT_FALSE(Constants::IsDayChallenge);
    EXPECT_EQ(Constants::ChallengeLevel, 1);
    EXPECT_EQ(Constants::gameVersion, "1.0.0");
    EXPECT_EQ(Constants::defeatAdCount, 0);
}

TEST(GameServicesStart, ManagersComeUpInOrderAndTheTableLoads) {
    fxtest::TempDir dir;
    fx::Log::Capture cap;
    Phone p(dir.str() + "/a", dir.str() + "/cloud");
    ASSERT_NE(IScheduler::Instance, nullptr);
    ASSERT_NE(EventMgr::Instance, nullptr);
    ASSERT_NE(AssetLoader::Instance, nullptr);
    std::vector<std::string> names;
    // Root nodes are listed in scene order, which shows the order in which the managers were
    // created.
    for (size_t i = 0; i < p.t->scene().rootCount(); ++i) names.push_back(p.t->scene().root(i)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Core.Utils.IScheduler", "DataMgr", "Core.Utils.UserCacheMgr", "Core.Mgr.AssetLoader", "CloudSaveManager"}));
    p.runUntilReady();
    EXPECT_EQ(p.readyLevel, 1);
    EXPECT_TRUE(GameServices::Ready());
    EXPECT_EQ(DataMgr::Instance->GetMusicCfgs().size(), 2u);
    EXPECT_TRUE(cap.contains("[Load] 云存档同步完成"));
    EXPECT_TRUE(cap.contains("[CloudSave] 云端无存档"));
}

TEST(GameServicesStart, TwoDataFoldersSharingACloudFolderActLikeTwoPhones) {
    fxtest::TempDir dir;
    // The shared cloud folder is the only link between the two phones; each has its own data
    // folder.
    const std::string cloud = dir.str() + "/cloud";
    {
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        EXPECT_EQ(a.readyLevel, 1);
        EXPECT_EQ(GameServices::OnMainLevelWon(), 2);
        EXPECT_EQ(GameServices::OnMainLevelWon(), 3);  // within 3 s: waits for its upload slot
        a.t->frames(3);
    }  // quitting sends the waiting upload
    {
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        EXPECT_EQ(a.readyLevel, 3);  // its own device copy
    }
    {
        fx::Log::Capture cap;
        // Phone B has no record of its own, so it takes the cloud's level 3, and its win then
        // raises the cloud to 4.
        Phone b(dir.str() + "/phoneB", cloud);
        b.runUntilReady();
        EXPECT_EQ(b.readyLevel, 3);  // adopted from the cloud at its first start
        EXPECT_TRUE(cap.contains("[BaseData] 使用云端数据: UserData"));
        EXPECT_EQ(GameServices::OnMainLevelWon(), 4);
        b.t->frames(3);
    }
    {
        fx::Log::Capture cap;
        Phone a(dir.str() + "/phoneA", cloud);
        a.runUntilReady();
        // Phone A holds level 3 on the device and finds 4 in the cloud, so the cloud copy wins.
        EXPECT_EQ(a.readyLevel, 4);  // the higher level from the other phone
    }
}

TEST(GameServicesStart, CloudFolderDefaultsBesideTheDataFolder) {
    // The last folder of the path is replaced by "cloud". A slash at the end does not count as a
    // folder of its own, as the second case shows.
    EXPECT_EQ(GameServices::DefaultCloudDir("/home/p/.local/share/flyout"), "/home/p/.local/share/cloud");
    EXPECT_EQ(GameServices::DefaultCloudDir("/tmp/x/data/"), "/tmp/x/cloud");
}

}  // namespace
