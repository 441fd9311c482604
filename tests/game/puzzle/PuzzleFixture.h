/*
 * Gives each puzzle test a fresh app whose asset and data folders are temporary, with a cluster
 * scene already built in it. A test typically writes level text with writeAsset, starts a load
 * through gm() and steps with runUntilReady, or skips levels and places cubes with add.
 */
#pragma once
// A headless app with a cluster scene, the hooks and flags reset, and a folder of assets
// (the cube template plus level files written by the test).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PuzzleTestKit.h"
#include "TestApp.h"
#include "engine/log/Log.h"
#include "game/data/Constants.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/PuzzleHooks.h"

namespace puzzletest {

// Coordinates are written with six decimals, so 0.5 becomes 0.500000. The type is fixed at 0.
inline std::string BlockJson(fx::vec3 p, int color, int dir) {
    auto num = [](float v) {
        std::string s = std::to_string(v);
        return s;
    };
    return "{\"pos\":{\"x\":" + num(p.x) + ",\"y\":" + num(p.y) + ",\"z\":" + num(p.z) + "},\"color\":" + std::to_string(color) +
           ",\"dir\":" + std::to_string(dir) + ",\"type\":0}";
}

// `extra` holds top-level members without braces or a trailing comma. When it is empty, blocks a
// and b give {"blocks":[a,b]}.
inline std::string LevelText(const std::vector<std::string>& blocks, const std::string& extra = "\"scale\":{\"x\":1,\"y\":1,\"z\":1}") {
    std::string s = "{" + extra + (extra.empty() ? "" : ",") + "\"blocks\":[";
    for (size_t i = 0; i < blocks.size(); ++i) s += (i ? "," : "") + blocks[i];
    return s + "]}";
}

class PuzzleTest : public ::testing::Test {
protected:
    fxtest::TempDir assets;
    fxtest::TempDir data;
    std::unique_ptr<fxtest::TestApp> t;
    Cluster cluster;

    void SetUp() override {
        // Hooks and flags are static and outlive a test, so they are cleared here as well as in
        // TearDown.
        PuzzleHooks::Reset();
        Constants::GameState = false;
        Constants::IsDayChallenge = false;
        std::filesystem::create_directories(assets.path() / "Cubes");
        std::filesystem::copy_file(std::filesystem::path(FLYOUT_SOURCE_DIR) / "assets/Cubes/Cube.tpl", assets.path() / "Cubes/Cube.tpl");
        fx::AppConfig cfg;
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.str();
        t = std::make_unique<fxtest::TestApp>(cfg);
        cluster.build(app());
    }
    void TearDown() override {
        // The app goes first, so the resets below have the last word. The cluster's node and
        // component pointers are invalid from here on.
        t.reset();
        PuzzleHooks::Reset();
        Constants::GameState = false;
        Constants::IsDayChallenge = false;
    }
    fx::App& app() { return t->app(); }
    CubeGameManager& gm() { return *cluster.manager; }
    void writeAsset(const std::string& rel, const std::string& text) {
        // `rel` must be relative, since an absolute path would replace the asset folder. An
        // existing file is overwritten.
        const auto p = assets.path() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Steps until the current load has spawned and every cube has landed (or the bound passes).
    bool runUntilReady(double bound = 5.0) {
        // The bound counts simulated seconds, not real time. Readiness is tested before each step,
        // so the last step needs the check after the loop.
        for (double s = 0; s < bound; s += fxtest::TestApp::kDt) {
            if (gm().IsLevelReady()) return true;
            t->step();
        }
        return gm().IsLevelReady();
    }
    // inPlay keeps its default of true, so the cube also joins the manager's allCubes.
    Cube* add(fx::vec3 p, int dir, bool prop = false) { return cluster.add(app(), p, dir, prop); }
};

}  // namespace puzzletest
