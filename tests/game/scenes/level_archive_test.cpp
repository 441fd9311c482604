// The shipped build carries its levels as one archive: the shipped game plays them from it
// alone, and a level file made by hand beside it still takes its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "ShippedGameWorld.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/assets/Archive.h"
#include "engine/log/Log.h"
#include "engine/render/DrawData.h"

namespace {

namespace fs = std::filesystem;

size_t ArchivedBlocks(const std::string& name) {
    std::ifstream in(fs::path(FLYOUT_BUILD_DIR) / "assets" / kLevelArchiveAddress, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto archive = fx::Archive::Read(ss.str());
    if (!archive || !archive->find(name)) return 0;
    auto level = ParseLevelBytes(*archive->find(name));
    return level ? level->blocks.size() : 0;
}

// Each cube of a level file as the board should hold it: position, colour, direction.
std::vector<std::tuple<float, float, float, int, int>> CubesOf(const LevelJson& level) {
    std::vector<std::tuple<float, float, float, int, int>> cubes;
    for (const BlockData& b : level.blocks)
        if (b.color != -1) cubes.emplace_back(b.pos.x, b.pos.y, b.pos.z, b.color, b.dir);
    std::sort(cubes.begin(), cubes.end());
    return cubes;
}

}  // namespace

// The archive keeps each level in parts (bitmap, colours, directions) apart from the others':
// the shipped game, reading it alone, sets out every cube where its level file puts it, in its
// colour and facing its way.
TEST(ShippedLevelArchive, TheGameFromTheArchiveSetsOutEachCubeAsItsLevelFileDoes) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page ships no level archive: it fetches each level on its own";
#endif
    shippedgame::ShippedLevels assets({1});
    shippedgame::ShipLevelArchive(assets);
    for (int n : {3, 120}) {
        SCOPED_TRACE(n);
        std::ifstream in(fs::path(FLYOUT_BUILD_DIR) / "assets" / "Levels" / ("Level" + std::to_string(n) + ".json"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string err;
        auto level = ParseLevelJson(ss.str(), &err);
        ASSERT_TRUE(level) << err;
        fx::Log::Capture logs;
        shippedgame::Game g(assets, n);
        ASSERT_TRUE(g.manager() && g.manager()->IsLevelReady());
        std::vector<std::tuple<float, float, float, int, int>> shown;
        for (const auto& w : g.manager()->GetAllCubes())
            if (const Cube* c = w.get()) shown.emplace_back(c->OriginalPosition.x, c->OriginalPosition.y, c->OriginalPosition.z, c->ColorIndex, c->Direction);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, CubesOf(*level));
        fx::HeadlessRenderer renderer;
        g.t->app().setRenderer(&renderer);
        g.t->step();
        EXPECT_EQ(renderer.last().meshes.size(), shown.size());
        g.t->app().setRenderer(nullptr);
        EXPECT_FALSE(logs.contains("加载失败")) << "a level or template failed to load";
    }
}

TEST(ShippedLevelArchive, TheGamePlaysFromTheArchiveAloneAndALevelByHandWins) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page ships no level archive: it fetches each level on its own";
#endif
    shippedgame::ShippedLevels assets({1});
    shippedgame::ShipLevelArchive(assets, {{"Levels/Level2.json",
                                            R"({"moves":9,"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":2,"type":0}]})"}});
    const size_t blocks = ArchivedBlocks("Levels/Level3.lvl");
    ASSERT_GT(blocks, 1u);
    {
        fx::Log::Capture logs;
        shippedgame::Game g(assets, 3);
        ASSERT_TRUE(g.manager() && g.manager()->IsLevelReady());
        EXPECT_EQ(g.manager()->GetAllCubes().size(), blocks);
        fx::HeadlessRenderer renderer;
        g.t->app().setRenderer(&renderer);
        g.t->step();
        EXPECT_EQ(renderer.last().meshes.size(), blocks);
        fx::Rect cluster;
        EXPECT_TRUE(renderer.last().MeshScreenBounds(~0u, cluster));
        EXPECT_FALSE(logs.contains("加载失败")) << "a level or template failed to load";
        g.t->app().setRenderer(nullptr);
    }
    shippedgame::Game byHand(assets, 2);
    ASSERT_TRUE(byHand.manager() && byHand.manager()->IsLevelReady());
    EXPECT_EQ(byHand.manager()->GetAllCubes().size(), 1u);
}
