// Level loading, the spawn run, the fit to the view, the reset, and taps while cubes fly in.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "game/puzzle/ClusterView.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/LevelPack.h"

using puzzletest::BlockJson;
using puzzletest::LevelText;
using puzzletest::PuzzleTest;

class Loading : public PuzzleTest {
protected:
    std::vector<int> loaded, moves;
    int hard = 0, ready = 0, next = 0;
    std::vector<std::string> seq;  // the load's events, in the order they came
    void SetUp() override {
        PuzzleTest::SetUp();
        gm().OnLevelLoaded.Subscribe([this](int k) {
            loaded.push_back(k);
            seq.push_back("loaded:" + std::to_string(k));
        });
        gm().OnMovesChanged.Subscribe([this](int m) {
            moves.push_back(m);
            seq.push_back("moves:" + std::to_string(m));
        });
        gm().OnLevelReady.Subscribe([this] {
            ++ready;
            seq.push_back("ready");
        });
        gm().OnNextLevel.Subscribe([this] {
            ++next;
            seq.push_back("next");
        });
        PuzzleHooks::Get().OpenPanelHard = [this] {
            ++hard;
            seq.push_back("hard");
        };
        // Ten melodies named after their index; a load tells which one it chose.
        for (int i = 0; i < 10; ++i) gm().melody.musicCfg.push_back({i, "m" + std::to_string(i), "C4,D4"});
    }
    // A row of `n` cubes along x, `placeholders` of them marked -1.
    static std::string Row(int n, int placeholders = 0, const std::string& extra = "\"scale\":{\"x\":1,\"y\":1,\"z\":1}") {
        std::vector<std::string> b;
        for (int i = 0; i < n; ++i) b.push_back(BlockJson({static_cast<float>(i), 0, 0}, i < placeholders ? -1 : i % 4, 3));
        return LevelText(b, extra);
    }
    int cubesUnderRoot() const {
        int n = 0;
        for (size_t i = 0; i < cluster.root->childCount(); ++i)
            if (!cluster.root->child(i)->destroyPending()) ++n;
        return n;
    }
};

TEST_F(Loading, BudgetsHardLevelsAndMelody) {
    writeAsset("Levels/Level7.json", Row(30, 4, "\"moves\":99"));
    writeAsset("Levels/Level10.json", Row(30, 4));
    gm().LoadLevel(7);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(loaded, std::vector<int>{26});
    EXPECT_EQ(moves, std::vector<int>{46});
    EXPECT_EQ(gm().GetMovesLeft(), 46);
    EXPECT_EQ(gm().melody.musicIndex, 6);  // level 7 plays the seventh melody
    EXPECT_EQ(gm().GetSongName(), "m6");
    EXPECT_EQ(hard, 0);
    EXPECT_EQ(gm().allCubes.size(), 26u);
    EXPECT_EQ(cubesUnderRoot(), 26);
    gm().NextLevel(10);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(moves.back(), 36);
    EXPECT_EQ(hard, 1);
    EXPECT_EQ(cubesUnderRoot(), 26);  // the previous level's cubes went
}

// The in-game screen draws on these events in this order: the count, then the budget (with the
// level's melody already chosen and no cube made yet), the hard-level notice on every fifth level
// of either mode, and the ready event only once every cube has landed.
TEST_F(Loading, LoadEventsComeInTheOrderOfTheLoad) {
    writeAsset("Levels/Level7.json", Row(5, 1));
    writeAsset("Levels/Level10.json", Row(3));
    writeAsset("Challenge/Level5.json", Row(6));
    writeAsset("Challenge/Level7.json", Row(2));
    gm().OnMovesChanged.Subscribe([this](int) {
        seq.push_back("  song " + std::to_string(gm().melody.musicIndex) + ", " + std::to_string(cubesUnderRoot()) + " cubes");
    });
    gm().OnLevelReady.Subscribe([this] {
        int landed = 0;
        for (auto& w : gm().allCubes)
            if (w && w->node()->localPosition() == w->OriginalPosition && w->node()->localScale() == fx::vec3(1.0f)) ++landed;
        seq.push_back("  " + std::to_string(landed) + " landed");
    });
    gm().OnNextLevel.Subscribe([this] { seq.push_back("  " + std::to_string(cubesUnderRoot()) + " cubes"); });
    using Seq = std::vector<std::string>;
    struct Case {
        int level;
        bool challenge;
        bool next;
        Seq expected;
    } cases[] = {
        {7, false, false, Seq{"loaded:4", "moves:24", "  song 6, 0 cubes", "ready", "  4 landed"}},
        {10, false, true, Seq{"next", "  0 cubes", "loaded:3", "moves:13", "  song 9, 0 cubes", "hard", "ready", "  3 landed"}},
        {5, true, true, Seq{"next", "  0 cubes", "loaded:6", "moves:16", "  song 4, 0 cubes", "hard", "ready", "  6 landed"}},
        {7, true, true, Seq{"next", "  0 cubes", "loaded:2", "moves:22", "  song 6, 0 cubes", "ready", "  2 landed"}},
    };
    for (const Case& c : cases) {
        Constants::IsDayChallenge = c.challenge;
        seq.clear();
        if (c.next)
            gm().NextLevel(c.level);
        else
            gm().LoadLevel(c.level);
        ASSERT_TRUE(runUntilReady()) << c.level;
        EXPECT_EQ(seq, c.expected) << "level " << c.level << (c.challenge ? " (challenge)" : "");
    }
}

TEST_F(Loading, AddressesCycleTheMainSequenceButNotTheChallenge) {
    writeAsset("Levels/Level896.json", Row(3));
    writeAsset("Levels/Level300.json", Row(5));
    writeAsset("Challenge/Level3.json", Row(7));
    writeAsset("Challenge/Level1000.json", Row(2));
    struct Case {
        int level;
        bool challenge;
        int cubes;
    } cases[] = {{896, false, 3}, {897, false, 5}, {1494, false, 5}, {3, true, 7}, {1000, true, 2}};
    for (const Case& c : cases) {
        Constants::IsDayChallenge = c.challenge;
        loaded.clear();
        gm().NextLevel(c.level);
        ASSERT_TRUE(runUntilReady()) << c.level;
        EXPECT_EQ(loaded, std::vector<int>{c.cubes}) << c.level;
    }
}

TEST_F(Loading, FailuresLogOneLineAndChangeNothing) {
    writeAsset("Levels/Level2.json", "{\"blocks\": [ oops");
    writeAsset("Levels/Level4.json", Row(2));
    fx::Log::Capture logs;
    // No template yet: the load ends at the first step; the next load tries again.
    std::filesystem::rename(assets.path() / "Cubes/Cube.tpl", assets.path() / "Cubes/Cube.bak");
    gm().LoadLevel(4);
    t->frames(5);
    EXPECT_TRUE(logs.contains(fx::LogLevel::Error, "[LevelLoader] Prefab 加载失败: " + assets.str() + "/Cubes/Cube.tpl"));
    EXPECT_TRUE(loaded.empty());
    std::filesystem::rename(assets.path() / "Cubes/Cube.bak", assets.path() / "Cubes/Cube.tpl");
    gm().LoadLevel(4);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(gm().GetMovesLeft(), 22);

    // A level without a file: the root is put back, no event, the budget stays.
    logs.clear();
    loaded.clear();
    moves.clear();
    cluster.root->setLocalPosition({3, 3, 3});
    gm().NextLevel(3);
    t->frames(5);
    EXPECT_TRUE(logs.contains(fx::LogLevel::Error, "[LevelLoader] JSON 加载失败: " + assets.str() + "/Levels/Level3.json"));
    EXPECT_EQ(logs.count("[LevelLoader]"), 1);
    EXPECT_EQ(cluster.root->localPosition(), fx::vec3(0.0f));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(gm().GetMovesLeft(), 22);

    // A text that is not a level: one error line with the reason, no event.
    logs.clear();
    gm().NextLevel(2);
    t->frames(5);
    EXPECT_EQ(logs.count("[LevelLoader] JSON 解析失败: "), 1);
    EXPECT_TRUE(logs.contains("not valid JSON"));
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(gm().IsLoading());
}

TEST_F(Loading, ThePackedTwinLoadsFirstAndAFileByHandStillLoads) {
    auto pack = [](const std::string& json) { return PackLevel(*ParseLevelJson(json)); };
    writeAsset("Levels/Level1.json", Row(3));
    writeAsset("Levels/Level1.lvl", pack(Row(6)));  // the twin wins
    writeAsset("Levels/Level2.lvl", pack(Row(5, 1)));  // shipped without its JSON
    writeAsset("Levels/Level4.json", Row(4));  // by hand, no twin
    writeAsset("Levels/Level6.json", Row(4));
    writeAsset("Levels/Level6.lvl", "FXLV\x01");  // a damaged twin is an error, not a fallback
    struct Case {
        int level;
        int cubes;
    } cases[] = {{1, 6}, {2, 4}, {4, 4}};
    for (const Case& c : cases) {
        loaded.clear();
        gm().NextLevel(c.level);
        ASSERT_TRUE(runUntilReady()) << c.level;
        EXPECT_EQ(loaded, std::vector<int>{c.cubes}) << c.level;
    }
    fx::Log::Capture logs;
    loaded.clear();
    gm().NextLevel(6);
    t->frames(5);
    EXPECT_TRUE(logs.contains(fx::LogLevel::Error, "[LevelLoader] JSON 解析失败: " + assets.str() + "/Levels/Level6.lvl: truncated header"));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(Loading, SpawnRunsInTimedBatchesAndFliesEachCubeIn) {
    writeAsset("Levels/Level1.json", Row(9));
    gm().animCfg.batchInterval = 0.1f;
    fx::Log::Capture logs;
    gm().LoadLevel(1);
    int frames = 0;
    while (cubesUnderRoot() == 0 && frames++ < 10) t->step();
    EXPECT_EQ(cubesUnderRoot(), 3);  // sqrt(9) = 3 per batch, in one frame
    const double first = app().time().time;
    // A cube at (2, 0, 0) starts at four times its distance, at 0.3 scale, not yet at home.
    std::vector<std::pair<Cube*, float>> starts;
    for (size_t i = 0; i < cluster.root->childCount(); ++i) {
        Cube* c = cluster.root->child(i)->getComponent<Cube>();
        EXPECT_EQ(c->OriginalPosition, fx::vec3(0.0f));
        EXPECT_EQ(c->node()->localScale(), fx::vec3(0.3f));
        const float x = c->node()->localPosition().x;
        EXPECT_TRUE(x == 0.0f || x == 4.0f || x == 8.0f || x == 12.0f || x == 16.0f || x == 20.0f || x == 24.0f || x == 28.0f || x == 32.0f) << x;
        starts.emplace_back(c, x);
    }
    while (app().time().time - first < 0.1 - 1e-6) {
        EXPECT_EQ(cubesUnderRoot(), 3);
        t->step();
    }
    EXPECT_EQ(cubesUnderRoot(), 6);
    t->runFor(0.1);
    EXPECT_EQ(cubesUnderRoot(), 9);
    const double last = app().time().time;
    EXPECT_TRUE(gm().allCubes.empty());
    EXPECT_EQ(ready, 0);
    ASSERT_TRUE(t->stepUntil([&] { return gm().IsLevelReady(); }, 5.0)) << "the level never became ready";
    EXPECT_NEAR(app().time().time - last, 0.6, 2.5 / 60);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(logs.contains(fx::LogLevel::Info, "[LevelLoader] 所有方块生成完毕，关卡就绪"));
    EXPECT_EQ(gm().allCubes.size(), 9u);
    for (auto& w : gm().allCubes) {
        EXPECT_EQ(w->node()->localPosition(), w->OriginalPosition);
        EXPECT_EQ(w->node()->localScale(), fx::vec3(1.0f));
    }
    for (auto& [c, x] : starts) EXPECT_EQ(c->OriginalPosition, fx::vec3(x / 4.0f, 0, 0));
}

// A level with nothing to clear could never end: its load fails with one line instead.
TEST_F(Loading, ALevelWithoutAnOrdinaryCubeFailsWithOneLine) {
    writeAsset("Levels/Level1.json", Row(4, 4));
    writeAsset("Levels/Level2.json", LevelText({}));
    writeAsset("Levels/Level3.json", "{\"blocks\":[" + BlockJson({0, 0, 0}, 1, 3) + "],\"blocks\":[]}");
    writeAsset("Levels/Level4.json", Row(2));
    std::vector<int> failed;
    gm().OnLevelFailed.Subscribe([&](int level) { failed.push_back(level); });
    fx::Log::Capture logs;
    for (int level : {1, 2, 3}) {
        gm().NextLevel(level);
        t->frames(8);
    }
    EXPECT_EQ(failed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(logs.count("[LevelLoader] 关卡没有方块: "), 3);
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(cubesUnderRoot(), 0);

    // A file that is missing fails the same way; a good level after it plays.
    gm().NextLevel(5);
    t->frames(5);
    EXPECT_EQ(failed.back(), 5);
    gm().NextLevel(4);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(failed.size(), 4u);
    EXPECT_EQ(ready, 1);
}

TEST_F(Loading, ATemplateOfPropsOnlyLeavesNothingToClearAndFails) {
    std::ifstream in(assets.path() / "Cubes/Cube.tpl");
    std::string tpl((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string plain = "\"IsProps\": false";
    const auto at = tpl.find(plain);
    ASSERT_NE(at, std::string::npos);
    tpl.replace(at, plain.size(), "\"IsProps\": true");
    writeAsset("Cubes/Props.tpl", tpl);
    writeAsset("Levels/Level4.json", Row(2));
    gm().cubeTemplateAddress = "Cubes/Props.tpl";
    std::vector<int> failed;
    gm().OnLevelFailed.Subscribe([&](int level) { failed.push_back(level); });
    fx::Log::Capture logs;
    gm().LoadLevel(4);
    t->frames(60);
    EXPECT_EQ(failed, (std::vector<int>{4}));
    EXPECT_EQ(logs.count("[LevelLoader] 关卡没有方块: level 4"), 1);
    EXPECT_FALSE(gm().IsLevelReady());
    EXPECT_EQ(ready, 0);
}

TEST_F(Loading, BatchSizes) {
    // The nearest whole number to the square root, at least 1.
    struct Case {
        int n, firstBatch;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {7, 3}, {100, 10}};
    for (const Case& c : cases) {
        writeAsset("Levels/Level1.json", Row(c.n));
        gm().NextLevel(1);
        int frames = 0;
        while (cubesUnderRoot() == 0 && frames++ < 10) t->step();
        EXPECT_EQ(cubesUnderRoot(), c.firstBatch) << c.n;
        ASSERT_TRUE(runUntilReady()) << c.n;
    }
}

TEST_F(Loading, FitClampsTheScaleAndCentresTheCluster) {
    LevelJson one;
    one.blocks.push_back({{0, 0, 0}, 0, 0, 0});
    gm().FitFromBlockData(one);
    EXPECT_EQ(cluster.root->localScale(), fx::vec3(5.0f));  // a tiny cluster would allow more
    LevelJson wide;
    wide.blocks.push_back({{-900, 0, 0}, 0, 0, 0});
    wide.blocks.push_back({{900, 0, 0}, 1, 0, 0});
    wide.blocks.push_back({{5000, 0, 0}, -1, 0, 0});  // placeholders do not count
    gm().FitFromBlockData(wide);
    EXPECT_EQ(cluster.root->localScale(), fx::vec3(0.05f));

    // A level whose file scale is zero is fitted and centred as it is shown, turned by the file.
    std::vector<std::string> b;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) b.push_back(BlockJson({x + 4.0f, y + 2.0f, 0}, 0, 0));
    writeAsset("Levels/Level1.json", LevelText(b, "\"scale\":{\"x\":0,\"y\":0,\"z\":0},\"rotation\":{\"x\":0,\"y\":90,\"z\":0}"));
    gm().NextLevel(1);
    ASSERT_TRUE(runUntilReady());
    const float s = cluster.root->localScale().x;
    EXPECT_GT(s, 0.05f);
    EXPECT_LT(s, 5.0f);
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), fx::EulerDeg(0, 90, 0)), 0.01f);
    LevelJson shown;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) shown.blocks.push_back({{x + 4.0f, y + 2.0f, 0}, 0, 0, 0});
    fx::Rect box;
    ASSERT_TRUE(clusterview::ProjectedBounds(*cluster.camera, *cluster.root, shown, {}, box));
    EXPECT_NEAR(box.center().x, 0.5f, 2e-3f);
    EXPECT_NEAR(box.center().y, 0.5f, 2e-3f);

    // Without a scale key the root keeps (1, 1, 1) and is not moved.
    writeAsset("Levels/Level2.json", "{\"blocks\":[" + BlockJson({4, 2, 0}, 0, 0) + "]}");
    gm().NextLevel(2);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(cluster.root->localScale(), fx::vec3(1.0f));
    EXPECT_EQ(cluster.root->localPosition(), fx::vec3(0.0f));
}

// The fit's scale: the box of the cube centres plus half a cube on each side, as the camera
// shows it at scale 1, fills the view less the margin on both sides along its tighter axis.
TEST_F(Loading, FitScaleFillsTheViewLessTheMarginAlongTheTighterAxis) {
    // How many viewport units one world unit spans at the cluster's depth, at scale 1 (the root
    // sits at the origin on the camera's axis).
    const fx::vec3 o = cluster.camera->WorldToViewportPoint(fx::vec3(0.0f));
    const float kx = std::abs(cluster.camera->WorldToViewportPoint({1, 0, 0}).x - o.x);
    const float ky = std::abs(cluster.camera->WorldToViewportPoint({0, 1, 0}).y - o.y);
    ASSERT_GT(kx, 0.0f);
    ASSERT_GT(ky, 0.0f);
    struct Case {
        int cols, rows;
        float margin;
        bool byWidth;
    } cases[] = {{10, 2, 0.05f, true}, {10, 2, 0.15f, true}, {1, 12, 0.05f, false}, {3, 9, 0.1f, false}};
    for (const Case& c : cases) {
        LevelJson level;
        for (int x = 0; x < c.cols; ++x)
            for (int y = 0; y < c.rows; ++y)
                level.blocks.push_back({{x - (c.cols - 1) * 0.5f, y - (c.rows - 1) * 0.5f, 0}, 1, 0, 0});
        level.blocks.push_back({{40, 40, 0}, -1, 0, 0});  // a placeholder is not measured
        const float wx = kx * static_cast<float>(c.cols), wy = ky * static_cast<float>(c.rows);
        ASSERT_EQ(wx > wy, c.byWidth) << c.cols << "x" << c.rows;
        const float expected = (1.0f - 2.0f * c.margin) / std::max(wx, wy);
        ASSERT_GT(expected, 0.05f);
        ASSERT_LT(expected, 5.0f);
        cluster.root->setLocalScale(fx::vec3(2.0f));  // the fit starts again from scale 1
        gm().screenMargin = c.margin;
        gm().FitFromBlockData(level);
        EXPECT_NEAR(cluster.root->localScale().x, expected, 1e-4f * expected) << c.cols << "x" << c.rows << " margin " << c.margin;
        EXPECT_EQ(cluster.root->localScale(), fx::vec3(cluster.root->localScale().x));
    }
}

// The file's angles (x, y, z) turn the cluster about z, then x, then y, each about the fixed axes.
TEST_F(Loading, FileRotationTurnsAboutZThenXThenY) {
    writeAsset("Levels/Level1.json", Row(3, 0, "\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"rotation\":{\"x\":10,\"y\":20,\"z\":30}"));
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    const fx::quat qx = fx::AngleAxisDeg(10, {1, 0, 0}), qy = fx::AngleAxisDeg(20, {0, 1, 0}), qz = fx::AngleAxisDeg(30, {0, 0, 1});
    const fx::quat zxy = qy * qx * qz;
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), zxy), 0.01f);
    // Every other order gives another pose for these angles.
    for (const fx::quat& other : {qx * qy * qz, qx * qz * qy, qy * qz * qx, qz * qx * qy, qz * qy * qx}) EXPECT_GT(fx::AngleBetween(other, zxy), 1.0f);
}

// Cubes still flying away from the last level go with it.
TEST_F(Loading, NextLevelDestroysCubesStillFlyingAway) {
    writeAsset("Levels/Level1.json", Row(4));
    writeAsset("Levels/Level2.json", Row(2));
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    Cube* free = nullptr;
    for (auto& w : gm().allCubes)
        if (w->OriginalPosition.x == 3.0f) free = w.get();
    ASSERT_TRUE(free);
    fx::Weak<fx::Node> flying(free->node());
    gm().HandleCubeClick(free);
    ASSERT_EQ(flying->parent(), cluster.removed);
    t->runFor(0.5);
    ASSERT_TRUE(flying);  // a flight lasts 1.8 s
    gm().NextLevel(2);
    t->step();
    EXPECT_FALSE(flying);
    EXPECT_EQ(cluster.removed->childCount(), 0u);
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(cubesUnderRoot(), 2);
}

TEST_F(Loading, NextLevelWhileSpawningReplacesTheRun) {
    writeAsset("Levels/Level1.json", Row(100));
    writeAsset("Levels/Level2.json", Row(4));
    gm().LoadLevel(1);
    t->frames(4);
    EXPECT_GT(cubesUnderRoot(), 0);
    EXPECT_LT(cubesUnderRoot(), 100);
    gm().NextLevel(2);
    ASSERT_TRUE(runUntilReady());
    t->runFor(1.0);
    EXPECT_EQ(cubesUnderRoot(), 4);
    EXPECT_EQ(gm().allCubes.size(), 4u);
    EXPECT_EQ(ready, 1);
}

TEST_F(Loading, ResetBringsBackThePoseOfTheLoad) {
    writeAsset("Levels/Level1.json", Row(3, 0, "\"scale\":{\"x\":0.7,\"y\":0.7,\"z\":0.7},\"rotation\":{\"x\":10,\"y\":20,\"z\":30}"));
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    const fx::quat rot = cluster.root->localRotation();
    cluster.root->Rotate({0, 1, 0}, 70, fx::Space::World);
    cluster.root->setLocalScale(fx::vec3(1.6f));
    cluster.root->setLocalPosition({1, 2, 0});
    gm().ResetToInitialTransform(0.5f, fx::Ease::OutCubic);
    t->runFor(0.55);
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), rot), 0.05f);
    EXPECT_NEAR(cluster.root->localScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(glm::length(cluster.root->localPosition()), 0.0f, 1e-4f);
}

// Cubes flying in are not yet part of play: a tap on one does nothing and costs nothing, so that
// the win check never runs on a half-built cluster. Once the cluster stands, taps work.
TEST_F(Loading, ATapOnACubeStillFlyingInIsIgnored) {
    writeAsset("Levels/Level1.json", Row(4));
    gm().LoadLevel(1);
    int frames = 0;
    while (cubesUnderRoot() < 4 && frames++ < 20) t->step();
    t->runFor(0.3);
    Cube* c = cluster.root->child(0)->getComponent<Cube>();
    ASSERT_FALSE(gm().IsLevelReady());
    const int before = gm().GetMovesLeft();
    bool won = false;
    gm().OnWin.Subscribe([&] { won = true; });
    const fx::vec3 sp = cluster.camera->WorldToScreenPoint(c->node()->position());
    gm().OnCubeClick(sp.x, sp.y);
    gm().HandleCubeClick(c);
    EXPECT_EQ(gm().GetMovesLeft(), before);
    EXPECT_EQ(c->node()->parent(), cluster.root);
    EXPECT_FALSE(won);
    ASSERT_TRUE(runUntilReady());
    Cube* last = nullptr;
    for (auto& w : gm().allCubes)
        if (w->OriginalPosition.x == 3.0f) last = w.get();
    ASSERT_TRUE(last);
    gm().HandleCubeClick(last);
    EXPECT_EQ(gm().GetMovesLeft(), before - 1);
    EXPECT_EQ(last->node()->parent(), cluster.removed);
}

// The fit into the part of the view the screen leaves free: the turned cluster's cells, not its
// centres, lie inside the band less the margin, touch it along the tighter axis and sit in its
// middle; the same holds over a whole turn when turns are asked for, and after the band or the
// view's shape changes.
TEST_F(Loading, TheTurnedClusterFitsTheBandItIsGiven) {
    LevelJson tall;
    for (int y = 0; y < 9; ++y) tall.blocks.push_back({{0, float(y), 0}, 0, 0, 0});
    for (int x = 1; x < 5; ++x) tall.blocks.push_back({{float(x), 0, 2}, 1, 0, 0});
    tall.blocks.push_back({{40, 40, 40}, -1, 0, 0});  // placeholders take no room
    struct Case {
        const char* what;
        fx::Rect band;
        fx::vec3 turn;
        bool wholeTurn;
        fx::ivec2 screen;
    } cases[] = {
        {"the whole view", {{0, 0}, {1, 1}}, {0, 0, 0}, false, {450, 800}},
        {"between bars", {{0, 0.26f}, {1, 0.75f}}, {-28, 41, 0}, false, {450, 800}},
        {"a tall phone", {{0, 0.21f}, {1, 0.79f}}, {-26, -41, 10}, false, {1080, 2520}},
        {"landscape", {{0.2f, 0.1f}, {0.8f, 0.9f}}, {30, 60, 0}, false, {1280, 720}},
        {"over a whole turn", {{0.1f, 0.3f}, {0.9f, 0.8f}}, {0, 0, 0}, true, {450, 800}},
    };
    std::vector<float> turns;
    for (int d = 0; d < 360; d += 15) turns.push_back(float(d));
    for (const Case& c : cases) {
        app().setScreenSize(c.screen);
        cluster.root->setLocalPosition(fx::vec3(0.0f));
        cluster.root->setLocalEulerAngles(c.turn);
        cluster.root->setLocalScale(fx::vec3(1.0f));
        const std::span<const float> asked = c.wholeTurn ? std::span<const float>(turns) : std::span<const float>();
        const float margin = 0.04f;
        clusterview::FitInto(*cluster.camera, *cluster.root, tall, c.band, margin, asked);
        const float aspect = float(c.screen.x) / float(c.screen.y);
        const fx::vec2 inset(margin * std::min(1.0f, aspect) / aspect, margin * std::min(1.0f, aspect));
        const fx::Rect target{c.band.min + inset, c.band.max - inset};
        fx::Rect all;
        ASSERT_TRUE(clusterview::ProjectedBounds(*cluster.camera, *cluster.root, tall, asked, all)) << c.what;
        EXPECT_GE(all.min.x, target.min.x - 2e-3f) << c.what;
        EXPECT_GE(all.min.y, target.min.y - 2e-3f) << c.what;
        EXPECT_LE(all.max.x, target.max.x + 2e-3f) << c.what;
        EXPECT_LE(all.max.y, target.max.y + 2e-3f) << c.what;
        const fx::vec2 fill = all.size() / target.size();
        EXPECT_NEAR(std::max(fill.x, fill.y), 1.0f, 1e-2f) << c.what;
        EXPECT_NEAR(all.center().x, target.center().x, 2e-3f) << c.what;
        EXPECT_NEAR(all.center().y, target.center().y, 2e-3f) << c.what;
        if (c.wholeTurn) {
            // Every side the turn shows stays inside; the turn itself is left as it was.
            EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), fx::EulerDeg(c.turn)), 1e-3f);
            for (float d : {7.0f, 100.0f, 222.0f}) {
                const float one[] = {d};
                fx::Rect side;
                ASSERT_TRUE(clusterview::ProjectedBounds(*cluster.camera, *cluster.root, tall, one, side));
                EXPECT_GE(side.min.y, target.min.y - 1e-2f) << d;
                EXPECT_LE(side.max.y, target.max.y + 1e-2f) << d;
                EXPECT_GE(side.min.x, target.min.x - 1e-2f) << d;
                EXPECT_LE(side.max.x, target.max.x + 1e-2f) << d;
            }
        }
    }
}

TEST_F(Loading, ANewBandOrShapeOfViewFitsTheLevelAgain) {
    std::vector<std::string> b;
    for (int y = 0; y < 8; ++y) b.push_back(BlockJson({0, float(y), 0}, 0, 0));
    for (int x = 1; x < 4; ++x) b.push_back(BlockJson({float(x), 0, 0}, 0, 0));
    writeAsset("Levels/Level1.json", LevelText(b, "\"scale\":{\"x\":0,\"y\":0,\"z\":0},\"rotation\":{\"x\":-28,\"y\":41,\"z\":0}"));
    LevelJson shown;
    for (int y = 0; y < 8; ++y) shown.blocks.push_back({{0, float(y), 0}, 0, 0, 0});
    for (int x = 1; x < 4; ++x) shown.blocks.push_back({{float(x), 0, 0}, 0, 0, 0});
    const fx::Rect band{{0.0f, 0.3f}, {1.0f, 0.7f}};
    gm().SetViewBand(band);
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    auto inside = [&](const fx::Rect& in, const char* what) {
        fx::Rect box;
        ASSERT_TRUE(clusterview::ProjectedBounds(*cluster.camera, *cluster.root, shown, {}, box)) << what;
        EXPECT_GE(box.min.y, in.min.y) << what;
        EXPECT_LE(box.max.y, in.max.y) << what;
        EXPECT_GE(box.min.x, in.min.x) << what;
        EXPECT_LE(box.max.x, in.max.x) << what;
        EXPECT_NEAR(box.center().y, in.center().y, 2e-3f) << what;
    };
    inside(band, "the band at the load");
    const fx::vec3 loadScale = gm().FittedScale();

    // The player turns and zooms; then the screen's bars move: the new fit starts the view over.
    cluster.root->Rotate({0, 1, 0}, 70, fx::Space::World);
    cluster.root->setLocalScale(loadScale * 1.5f);
    const fx::Rect lower{{0.0f, 0.1f}, {1.0f, 0.5f}};
    gm().SetViewBand(lower);
    inside(lower, "a lower band");
    EXPECT_EQ(cluster.root->localScale(), gm().FittedScale());

    // The same band again changes nothing.
    cluster.root->Rotate({0, 1, 0}, 30, fx::Space::World);
    const fx::quat turned = cluster.root->localRotation();
    gm().SetViewBand(lower);
    EXPECT_LT(fx::AngleBetween(cluster.root->localRotation(), turned), 0.05f);

    // A turn of the phone: the same band, another shape of view.
    app().setScreenSize({800, 450});
    gm().SetViewBand(lower);
    inside(lower, "landscape");
    EXPECT_NE(gm().FittedScale(), loadScale);

    // The reset button goes back to the latest fit.
    cluster.root->setLocalScale(fx::vec3(3.0f));
    gm().ResetToInitialTransform(0.5f, fx::Ease::OutCubic);
    t->runFor(0.55);
    EXPECT_NEAR(cluster.root->localScale().x, gm().FittedScale().x, 1e-4f);
}
