#pragma once
// The shipped game on one device: the real scenes, templates and the shipped levels the tests
// play, with buttons tapped through the UI event system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "../data/PlayerWorld.h"
#include "TestApp.h"
#include "engine/ui/UI.h"
#include "game/core/EventMgr.h"
#include "game/core/IButton.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/data/UserData.h"
#include "game/platform/AdsMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/LevelPack.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"

namespace shippedgame {

// Leaves in cfg's data folder the record of an earlier run that reached `level`.
inline void StoreEarlierRun(const fx::AppConfig& cfg, int level) {
    {
        fxtest::TestApp before(cfg);
        UserCacheMgr::Create(before.app());
        UserCacheMgr::Instance->InitSaveLocalData();
        UserCacheMgr::Instance->GetUserData()->SetLevel(level);
    }
    EventMgr::Terminate();
}

namespace fs = std::filesystem;

// The shipped asset folder with the shipped levels these tests play.
class ShippedLevels {
public:
    explicit ShippedLevels(std::initializer_list<int> levels = {1, 2, 3, 775}) {
        const fs::path src(FLYOUT_SOURCE_DIR), built = fs::path(FLYOUT_BUILD_DIR) / "assets";
        fs::copy(src / "assets", dir.path(), fs::copy_options::recursive);
        for (const char* folder : {"Sprites", "SFX"})
            if (fs::exists(built / folder))
                fs::copy(built / folder, dir.path() / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(dir.path() / "Levels");
        for (int n : levels) {
            for (const char* ext : {".json", ".lvl"}) {
                const fs::path f = built / "Levels" / ("Level" + std::to_string(n) + ext);
                if (fs::exists(f)) fs::copy_file(f, dir.path() / "Levels" / f.filename());
            }
            EXPECT_TRUE(fs::exists(dir.path() / "Levels" / ("Level" + std::to_string(n) + ".json")))
                << "level " << n << " is not built: build the flyout target (its assets) first";
        }
    }
    std::string str() const { return dir.str(); }
    fxtest::TempDir dir;
};

// The folder as the shipped build has it: the build's level archive, no loose level files
// (those given in `byHand`, name and text, are put beside it).
inline void ShipLevelArchive(const ShippedLevels& assets, std::initializer_list<std::pair<const char*, const char*>> byHand = {}) {
    const fs::path archive = fs::path(FLYOUT_BUILD_DIR) / "assets" / kLevelArchiveAddress;
    ASSERT_TRUE(fs::exists(archive)) << "the level archive is not built: build the flyout target (its assets) first";
    fs::remove_all(assets.dir.path() / "Levels");
    fs::remove_all(assets.dir.path() / "Challenge");
    fs::copy_file(archive, assets.dir.path() / kLevelArchiveAddress);
    for (const auto& [name, text] : byHand) {
        fs::create_directories((assets.dir.path() / name).parent_path());
        std::ofstream(assets.dir.path() / name) << text;
    }
}

// Driving a running shipped game: bounded waits in game time, screens by id, finger taps on
// buttons through the UI event system.
class Driver {
public:
    bool runUntil(const std::function<bool()>& done, double bound = 10.0) {
        for (double s = 0; s < bound && !done(); s += fxtest::TestApp::kDt) t->step();
        return done();
    }
    UserData& record() { return *UserCacheMgr::Instance->GetUserData(); }
    template <class T>
    T* view(UIID id) {
        return UIMgr::Instance ? UIMgr::Instance->GetView<T>(id) : nullptr;
    }
    template <class T>
    T* waitFor(UIID id) {
        runUntil([&] { return view<T>(id) != nullptr; }, 3.0);
        t->runFor(0.5);  // its opening animation
        return view<T>(id);
    }
    // A finger tap on a button's centre, through the UI event system.
    bool tap(IButton* b) {
        if (!b || !b->node()->activeInHierarchy()) return false;
        const fx::Rect r = b->getComponent<fx::RectTransform>()->worldRect();
        t->tapTouch(r.center() * fx::Canvas::Of(b->node())->scaleFactor());
        return true;
    }
    template <class T>
    bool tap(const fx::Weak<T>& b) {
        return tap(static_cast<IButton*>(b.get()));
    }

    std::unique_ptr<fxtest::TestApp> t;
    bool mainReady = false;
};

// The shipped game on one device, started on `level` (or the stored one).
class Game : public Driver {
public:
    // `prepare` sets up the app's backends (audio, fetcher) before the first scene loads;
    // `dataDir` is the player's data folder of an earlier start (a fresh one when empty).
    Game(const ShippedLevels& assets, std::optional<int> level = std::nullopt, fx::ivec2 screen = {750, 1334},
         const std::function<void(fxtest::TestApp&)>& prepare = nullptr, const std::string& dataDir = {}) {
        GameSettings::Set(fxtest::TestSettings());
        AdsMgr::Terminate();
        Constants::IsDayChallenge = false;
        Constants::ChallengeLevel = 1;
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = dataDir.empty() ? data.str() : dataDir;
        cfg.screenSize = screen;
        t = std::make_unique<fxtest::TestApp>(cfg);
        t->app().input().mousePresent = false;
        GameFlowOptions flow;
        flow.level = level;
        flow.onMainReady = [this](Main&) { mainReady = true; };
        RegisterGameScenes(t->app(), std::move(flow));
        if (prepare) prepare(*t);
        t->app().loadScene(Load::kSceneName);
        EXPECT_TRUE(runUntil([&] { return mainReady && Load::Ready(); })) << "the game did not start";
        EXPECT_TRUE(waitForLevel()) << "the level never became ready";
    }
    ~Game() {
        t.reset();
        AdsMgr::Terminate();
        EventMgr::Terminate();
        GameSettings::Reset();
        Constants::IsDayChallenge = false;
    }
    CubeGameManager* manager() const { return CubeGameManager::Instance; }
    // The cubes have landed, and the hard-level notice (if any) has gone from over them.
    bool waitForLevel() {
        return runUntil([&] {
            const PanelHard* hard = view<PanelHard>(UIID::PanelHard);
            return manager() && manager()->IsLevelReady() && view<PanelGame>(UIID::PanelGame) && !hard;
        });
    }
    float clusterScale() const { return manager()->cubeRoot->localScale().x; }
    int outlinedCubes() const {
        int n = 0;
        for (const auto& w : manager()->allCubes)
            if (const Cube* c = w.get()) {
                const fx::Renderer* r = c->GetRenderer();
                n += r && (r->renderingLayerMask & fx::Renderer::kOutlineBit) != 0;
            }
        return n;
    }

    fxtest::TempDir data;
};

}  // namespace shippedgame
