#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <type_traits>

#include "PlayerWorld.h"
#include "game/core/AssetLoader.h"
#include "game/core/IScheduler.h"
#include "game/data/Constants.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"

namespace {

const std::string kFixtures = std::string(FLYOUT_SOURCE_DIR) + "/tests/game/data/fixtures";

class MelodyTable : public ::testing::Test {
protected:
    void Start(const std::string& root) {
        cfg.assetRoot = root;
        t = std::make_unique<fxtest::TestApp>(cfg);
        AssetLoader::Create(t->app());
        DataMgr::Create(t->app());
    }
    fx::AppConfig cfg;
    std::unique_ptr<fxtest::TestApp> t;
};

TEST_F(MelodyTable, LoadsInFileOrderThroughTheQueue) {
    Start(kFixtures);
    (*t)->assets().setLatencyFrames(2);
    int done = 0;
    DataMgr::Instance->preload([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    t->frames(4);
    EXPECT_EQ(done, 1);
    const auto& m = DataMgr::Instance->GetMusicCfgs();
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
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + dir.str() + "/Cfgs/MusicCfg.json"));

    std::filesystem::create_directories(dir.path() / "Cfgs");
    std::ofstream(dir.path() / "Cfgs" / "MusicCfg.json") << "{\"MusicCfg\":[{\"id\":\"one\"}]}";
    DataMgr::Instance->preload(nullptr);  // no callback: ends quietly
    t->frames(3);
    EXPECT_TRUE(DataMgr::Instance->GetMusicCfgs().empty());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[DataMgr]"));
}

TEST(MelodyTableParse, RejectsWrongShapes) {
    const char* bad[] = {"", "[]", "{\"MusicCfg\":{}}", "{\"MusicCfg\":[1]}", "{\"MusicCfg\":[{\"name\":3}]}", "{\"MusicCfg\":[{\"id\":1e20}]}"};
    for (const char* text : bad) EXPECT_FALSE(GameData::Parse(text)) << text;
    auto ok = GameData::Parse("{\"MusicCfg\":[{\"id\":7,\"extra\":1}]}");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->MusicCfg[0].id, 7);
    EXPECT_EQ(ok->MusicCfg[0].notes, "");
}

// The shared flags are numbers where screens write 0 and 1, not truth values.
TEST(ConstantsFlags, StartWithTheirInitialValues) {
    static_assert(std::is_same_v<decltype(Constants::GameState), int>);
    static_assert(std::is_same_v<decltype(Constants::ChallengeLevel), int>);
    EXPECT_EQ(Constants::GameState, 0);
    EXPECT_FALSE(Constants::IsDayChallenge);
    EXPECT_EQ(Constants::ChallengeLevel, 1);
    EXPECT_EQ(Constants::gameVersion, "1.0.0");
    EXPECT_EQ(Constants::defeatAdCount, 0);
}

}  // namespace
