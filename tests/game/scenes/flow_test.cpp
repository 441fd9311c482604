// Start-up as a player sees it: the loading count, the main scene right after it, the top bar,
// the home screen or a first-level player's level, and the play-time count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../data/PlayerWorld.h"
#include "ShippedGameWorld.h"
#include "TestApp.h"
#include "game/core/EventMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"

namespace {

namespace fs = std::filesystem;

// Keeps each tracked event as "key/name", such as "game/Main", in the order sent, so a test can
// count one event or compare the whole list.
class Events : public Ads::Backend {
public:
    std::vector<std::string> names;
    void TrackEvent(const std::string& key, const std::string& name) override { names.push_back(key + "/" + name); }
};

// Each test gets its own asset and data folders, and calls start() itself because the stored level
// differs from test to test.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path src(FLYOUT_SOURCE_DIR);
        fs::create_directories(assets.path() / "Interface");
        // Without the recursive option this copies only the files directly in the folder. It also
        // creates Cfgs, which the next line needs; that copy_file throws if the fixtures already
        // hold a Texts.json.
        fs::copy(src / "tests/game/data/fixtures/Cfgs", assets.path() / "Cfgs");
        fs::copy_file(src / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        fs::create_directories(assets.path() / "Cubes");
        fs::copy_file(src / "assets/Cubes/Cube.tpl", assets.path() / "Cubes/Cube.tpl");
        for (const char* v : {"UILoading", "PanelHome", "PanelTop", "PanelGame"})
            fs::copy_file(src / "assets/Interface" / (std::string(v) + ".tpl"), assets.path() / "Interface" / (std::string(v) + ".tpl"));
        GameSettings::Set(fxtest::TestSettings());
        Ads::Use(&events);
    }
    // The app goes first, while the event manager, the backend and the settings it ran with are
    // still in place. Ads holds a plain pointer to `events`, so it is cleared before the fixture
    // is destroyed.
    void TearDown() override {
        t.reset();
        EventMgr::Terminate();
        Ads::Use(nullptr);
        GameSettings::Reset();
    }
    // Level 1 stores nothing, so the player is new as long as the data folder is empty. A higher
    // level is written before the app is built on that folder.
    void start(int storedLevel) {
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = (data.path() / "d").string();
        if (storedLevel > 1) shippedgame::StoreEarlierRun(cfg, storedLevel);
        t = std::make_unique<fxtest::TestApp>(cfg);
        RegisterGameScenes(t->app());
        t->app().loadScene(Load::kSceneName);
        t->step();
    }
    // Null once the Load scene is gone, so callers check it on every frame.
    fx::Text* percent() const { return Load::Instance ? Load::Instance->loadingText.get() : nullptr; }

    fxtest::TempDir assets, data;
    std::unique_ptr<fxtest::TestApp> t;
    Events events;
};

TEST_F(StartUp, TheCountRunsToAHundredInTwoAndAHalfSecondsThenTheMainSceneStarts) {
    start(1);
    ASSERT_NE(percent(), nullptr);
    EXPECT_EQ(percent()->text, "0%");
    const fx::Weak<fx::Text> label(percent());  // on the cover, which outlives the scene
    std::vector<int> seen;
    // Stays at -1 if the switch never comes within the 200 steps, which then fails the time check
    // below.
    double switchedAt = -1;
    const double t0 = t->app().time().time;
    for (int i = 0; i < 200 && switchedAt < 0; ++i) {
        // Read before the step, since the step may end the scene. stoi stops at the percent sign:
        // "37%" gives 37.
        if (fx::Text* p = percent()) seen.push_back(std::stoi(p->text));
        t->step();
        if (t->app().sceneName() == Main::kSceneName) switchedAt = t->app().time().time - t0;
    }
    EXPECT_NEAR(switchedAt, Load::kProgressSeconds, 0.05);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // One sample is taken per step, so the middle one falls at half the time and a linear count
    // reads about 50 there.
    EXPECT_NEAR(seen[seen.size() / 2], 50, 3);  // linear
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "100%");
    // The cover stays across the change until a screen hides it.
    ASSERT_NE(UIMgr::Instance, nullptr);
    ASSERT_NE(UIMgr::Instance->GetUILoading(), nullptr);
    EXPECT_TRUE(UIMgr::Instance->GetUILoading()->activeSelf());
    // No cloud host answers here: the queue is still waiting, and the switch did not wait for it.
    EXPECT_FALSE(Load::Ready());
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "game/Loading"), 0);
}

// The page's first frames are slow (the wasm compiles, shaders build): the count is real time all
// the same, while each frame's game step stays capped.
TEST_F(StartUp, SlowFramesDoNotStretchTheCount) {
    for (float frame : {1.0f / 60.0f, 0.25f, 0.4f, 1.0f}) {
        SCOPED_TRACE(frame);
        start(1);
        const fx::Time& clock = t->app().time();
        // unscaledTime follows the real length of the frames, while time advances by the capped
        // game step.
        const double real0 = clock.unscaledTime, game0 = clock.time;
        int frames = 0;
        while (t->app().sceneName() != Main::kSceneName && frames < 1000) {
            t->app().stepRealTime(frame);
            ++frames;
        }
        const double real = clock.unscaledTime - real0;
        EXPECT_GE(real, Load::kProgressSeconds - 0.02);
        // With one-second frames the bound is 2.5 + 2 + 0.02 = 4.52 seconds; with quarter-second
        // frames it is 3.02.
        EXPECT_LE(real, Load::kProgressSeconds + 2 * frame + 0.02);  // the start and the switch take a frame each
        EXPECT_NEAR(clock.time - game0, frames * std::min(frame, fx::App::kMaxGameStep), 1e-3);
        t.reset();
        EventMgr::Terminate();
        // The next pass calls start(1), which writes no record, so what this run saved must go for
        // the player to be new again.
        fs::remove_all(data.path() / "d");
    }
}

TEST_F(StartUp, AFirstLevelPlayerGetsTheLevelASecondInWithoutTheHomeScreen) {
    start(1);
    ASSERT_TRUE(t->stepUntil([&] { return t->app().sceneName() == Main::kSceneName; }, 10.0)) << "the main scene never started";
    t->step();
    EXPECT_NE(UIMgr::Instance->GetViewById(UIID::PanelTop), nullptr);
    // The two waits bracket the one-second delay: about 0.9 seconds in nothing is played, about
    // 1.1 seconds in the level is.
    t->runFor(0.9);
    EXPECT_EQ(Constants::GameState, 0);  // nothing played yet
    t->runFor(0.2);
    EXPECT_EQ(Constants::GameState, 1);
    EXPECT_EQ(Main::Instance->level(), 1);
    EXPECT_EQ(UIMgr::Instance->GetViewById(UIID::PanelHome), nullptr);
    EXPECT_FALSE(UIMgr::Instance->GetUILoading()->activeSelf());
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "game/Main"), 1);
}

TEST_F(StartUp, ALaterPlayerGetsTheHomeScreenWhichHidesTheCover) {
    start(4);
    ASSERT_TRUE(t->stepUntil([&] { return t->app().sceneName() == Main::kSceneName; }, 10.0)) << "the main scene never started";
    // The home screen is due between 0.4 and 0.7 seconds after the switch.
    t->runFor(0.4);
    EXPECT_EQ(UIMgr::Instance->GetViewById(UIID::PanelHome), nullptr);
    t->runFor(0.3);
    ASSERT_NE(UIMgr::Instance->GetViewById(UIID::PanelHome), nullptr);
    EXPECT_FALSE(UIMgr::Instance->GetUILoading()->activeSelf());
    EXPECT_EQ(Main::Instance->level(), 4);
}

TEST_F(StartUp, PlayTimeCountsOneSecondAFrameAtMost) {
    start(1);
    ASSERT_TRUE(t->stepUntil([&] { return t->app().sceneName() == Main::kSceneName; }, 10.0)) << "the main scene never started";
    t->step();
    Main* m = Main::Instance;
    ASSERT_NE(m, nullptr);
    m->timer = 0;
    m->seconds = 0;
    // One frame of three seconds adds only one to the count. The rest is paid out by the empty
    // frames after it, one second each: 1, 2, 3, and then nothing is left.
    t->step(3.0f);
    EXPECT_EQ(m->seconds, 1);
    t->step(0.0f);
    t->step(0.0f);
    EXPECT_EQ(m->seconds, 3);
    t->step(0.0f);
    EXPECT_EQ(m->seconds, 3);

    // Drops the start-up events, as the check below compares the whole list.
    events.names.clear();
    m->seconds = 178;
    m->timer = 0;
    t->step(1.0f);  // the 179th second: not yet three minutes
    t->step(1.0f);
    EXPECT_EQ(events.names, (std::vector<std::string>{"time/time_3"}));
    // The lookup takes the count one second short of the mark: 60 * 60 - 1 = 3599 names the
    // sixtieth minute, while 180, a full three minutes, names nothing.
    EXPECT_STREQ(Main::TimeEventFor(3599), "time_60");
    EXPECT_EQ(Main::TimeEventFor(180), nullptr);
}

}  // namespace
