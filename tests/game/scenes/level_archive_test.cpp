// The shipped build carries its levels as one archive: the shipped game plays them from it
// alone, and a level file made by hand beside it still takes its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace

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
