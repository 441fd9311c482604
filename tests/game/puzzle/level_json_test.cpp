// Reading level files: defaults, and every kind of bad outside input ends in one clear reason.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/LevelJson.h"
#include "PuzzleFixture.h"

// Feeds level texts to ParseLevelJson and checks the LevelJson it returns or the reason it leaves
// in err. The tests cover what is filled in, what is refused, and what is let through although it
// looks odd. The fixture test goes on from parsing to play: it writes a level asset, loads it
// through the manager, and asks and taps the resulting cubes. The last test parses nothing and
// checks how a level number becomes a file address.
TEST(LevelJson, ReadsFieldsByNameWithDefaults) {
    std::string err;
    // The second block gives only a colour, so its position must come out as zeros, and the
    // unknown key "extra" must not spoil the level.
    auto l = ParseLevelJson(R"({"blocks":[{"pos":{"x":1,"y":-2,"z":0.5},"color":3,"dir":5,"type":1},{"color":-1}],"extra":[1,2]})", &err);
    ASSERT_TRUE(l) << err;
    EXPECT_EQ(l->scale, glm::vec3(1.0f));
    EXPECT_EQ(l->rotation, glm::vec3(0.0f));
    EXPECT_EQ(l->moves, 0);
    ASSERT_EQ(l->blocks.size(), 2u);
    EXPECT_EQ(l->blocks[0].pos, glm::vec3(1, -2, 0.5f));
    EXPECT_EQ(l->blocks[0].color, 3);
    EXPECT_EQ(l->blocks[0].dir, 5);
    EXPECT_EQ(l->blocks[1].pos, glm::vec3(0.0f));
    EXPECT_EQ(l->blocks[1].color, -1);

    // A scale written as zero must stay zero and not turn into the default of one, since the
    // loader treats a zero scale as a request to fit the cluster to the view. A rotation that
    // names only y gets 0 for x and z.
    auto z = ParseLevelJson(R"({"scale":{"x":0,"y":0,"z":0},"rotation":{"y":90},"moves":99,"blocks":[]})", &err);
    ASSERT_TRUE(z) << err;
    EXPECT_EQ(z->scale, glm::vec3(0.0f));
    EXPECT_EQ(z->rotation, glm::vec3(0, 90, 0));
    EXPECT_EQ(z->moves, 99);
}

// A level of `n` cubes at distinct places.
std::string CubesLevel(int n) {
    // The places must differ because the parser refuses two ordinary cubes in one place. x runs
    // through 20 values, then y, then z steps on: cube 421 lands at (1, 1, 1).
    std::string t = "{\"blocks\":[";
    for (int i = 0; i < n; ++i)
        t += std::string(i ? "," : "") + "{\"pos\":{\"x\":" + std::to_string(i % 20) + ",\"y\":" + std::to_string(i / 20 % 20) + ",\"z\":" +
             std::to_string(i / 400) + "}}";
    return t + "]}";
}

TEST(LevelJson, ALevelHoldsAtMostTheCubesThatPlayAtThirtyFramesASecond) {
    std::string err;
    // The limit is inclusive: 3000 blocks pass, one more fails, and the reason names the count
    // found.
    EXPECT_TRUE(ParseLevelJson(CubesLevel(3000), &err)) << err;
    EXPECT_FALSE(ParseLevelJson(CubesLevel(3001), &err));
    EXPECT_NE(err.find("too many blocks (3001)"), std::string::npos) << err;
}

TEST(LevelJson, RejectsBadInputWithOneReason) {
    // The brackets sit under a key the parser does not know, beside a valid empty block list, so
    // depth alone can be the cause of the refusal.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        const char* name;
        std::string text;
        // Matched as a part of the message, so a row can pin the path of the bad field, such as
        // blocks[0].pos.x, without fixing the full wording.
        const char* reason;
    } cases[] = {
        {"not json", "{blocks: nope", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array at top", "[1,2]", "top level"},
        {"no blocks", R"({"scale":{"x":1,"y":1,"z":1}})", "no blocks"},
        {"blocks not a list", R"({"blocks":{"a":1}})", "blocks is not a list"},
        {"block not an object", R"({"blocks":[3]})", "blocks[0] is not an object"},
        {"pos not an object", R"({"blocks":[{"pos":[1,2,3]}]})", "blocks[0].pos"},
        {"coordinate a string", R"({"blocks":[{"pos":{"x":"1"}}]})", "blocks[0].pos.x is not a number"},
        {"huge coordinate", R"({"blocks":[{"pos":{"x":1e300}}]})", "blocks[0].pos.x is out of range"},
        {"overflowing number", R"({"blocks":[{"pos":{"y":1e999}}]})", ""},
        {"dir fractional", R"({"blocks":[{"dir":1.5}]})", "blocks[0].dir"},
        {"dir beyond 32 bits", R"({"blocks":[{"dir":4294967296}]})", "blocks[0].dir is out of range"},
        {"color far out", R"({"blocks":[{"color":123456789}]})", "blocks[0].color is out of range"},
        {"color a bool", R"({"blocks":[{"color":true}]})", "blocks[0].color is not an integer"},
        {"scale not finite-ish", R"({"scale":{"x":5000},"blocks":[]})", "scale.x is out of range"},
        {"duplicate position", R"({"blocks":[{"pos":{"x":1}},{"pos":{"x":1,"y":0}}]})", "blocks[1] repeats the position"},
        {"absurd nesting", "{\"blocks\":[],\"x\":" + deep + "}", "nesting deeper"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(ParseLevelJson(c.text, &err)) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
        // The loader logs the reason in a single line, which a line break would split.
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.name;
    }
}

TEST(LevelJson, FieldsTheGameNeverReadsNeverRejectALevel) {
    struct Case {
        const char* name;
        std::string text;
        // The values expected after the load: a field that can't be read as an integer becomes 0,
        // while a good one beside it keeps its value, as type 2 does next to the unreadable moves.
        int moves, type;
    } cases[] = {
        {"moves a string", R"({"moves":"twenty","blocks":[{"type":2}]})", 0, 2},
        {"moves null", R"({"moves":null,"blocks":[{}]})", 0, 0},
        {"moves beyond 32 bits", R"({"moves":99999999999,"blocks":[{}]})", 0, 0},
        {"type a fraction", R"({"moves":7,"blocks":[{"type":0.5}]})", 7, 0},
        {"type an object", R"({"blocks":[{"type":{"a":[1]}}]})", 0, 0},
    };
    for (const Case& c : cases) {
        std::string err;
        auto l = ParseLevelJson(c.text, &err);
        ASSERT_TRUE(l) << c.name << ": " << err;
        EXPECT_EQ(l->moves, c.moves) << c.name;
        ASSERT_EQ(l->blocks.size(), 1u) << c.name;
        EXPECT_EQ(l->blocks[0].type, c.type) << c.name;
    }
}

TEST(LevelJson, DirectionsOutsideZeroToFiveLoadAsTheyAre) {
    std::string err;
    // The blocks stand at x = 0 to 4 so that the check for repeated places does not refuse them.
    // The last two directions are the limits of a 32-bit int; 4294967296, past them, is refused in
    // the test above.
    auto l = ParseLevelJson(R"({"blocks":[{"dir":6},{"dir":-1,"pos":{"x":1}},{"dir":11,"pos":{"x":2}},{"dir":2147483647,"pos":{"x":3}},)"
                            R"({"dir":-2147483648,"pos":{"x":4}}]})",
                            &err);
    ASSERT_TRUE(l) << err;
    std::vector<int> dirs;
    for (const BlockData& b : l->blocks) dirs.push_back(b.dir);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and its
    // negation would be a wider type that the braces refuse to narrow.
    EXPECT_EQ(dirs, (std::vector<int>{6, -1, 11, 2147483647, -2147483647 - 1}));
}

namespace {
using puzzletest::BlockJson;
using puzzletest::LevelText;
class LevelFileDirections : public puzzletest::PuzzleTest {};
}  // namespace

// Loaded from a file, a direction outside 0..5 blocks as the line test reads it (6..11 as
// 0..5, anything else never blocked) and flies along its arrow, clamped into 0..5.
TEST_F(LevelFileDirections, BlockAndFlyAsTheRuleSays) {
    writeAsset("Levels/Level1.json", LevelText({
                                         BlockJson({0, 0, 0}, 0, 7),     // reads as down: the cube below blocks it
                                         BlockJson({0, -2, 0}, 0, 1),    // down, free
                                         BlockJson({3, 0, 0}, 0, 42),    // no axis: never blocked, flies as back
                                         BlockJson({3, 2, 0}, 0, -3),    // no axis; flies as up
                                         BlockJson({3, -2, 0}, 0, 0),    // up, blocked by the two above
                                     }));
    gm().LoadLevel(1);
    ASSERT_TRUE(runUntilReady());
    // The five directions differ, so each can serve as the key to its cube.
    std::map<int, Cube*> byDir;
    for (const auto& w : gm().GetAllCubes()) byDir[w->Direction] = w.get();
    // Checked before the lookups below, because operator[] on a missing direction would insert a
    // null cube and the next call would use it.
    ASSERT_EQ(byDir.size(), 5u);
    EXPECT_TRUE(gm().CheckCubeBlocked(byDir[7]->node(), false));
    EXPECT_FALSE(gm().CheckCubeBlocked(byDir[1]->node(), false));
    EXPECT_FALSE(gm().CheckCubeBlocked(byDir[42]->node(), false));
    EXPECT_FALSE(gm().CheckCubeBlocked(byDir[-3]->node(), false));
    EXPECT_TRUE(gm().CheckCubeBlocked(byDir[0]->node(), false));
    // 42 is clamped to 5, which is back, and -3 to 0, which is up.
    EXPECT_EQ(byDir[42]->GetWorldFlyDirection(), fx::vec3(0, 0, -1));
    EXPECT_EQ(byDir[-3]->GetWorldFlyDirection(), fx::vec3(0, 1, 0));

    // A blocked tap of the odd direction bumps nothing out of range; the free ones fly away.
    EXPECT_TRUE(gm().CheckCubeBlocked(byDir[7]->node(), true));
    // Taken before the taps, because the cubes are destroyed after their flight and the pointers
    // in byDir then dangle. The weak references turn empty instead.
    fx::Weak<fx::Node> flewBack(byDir[42]->node()), flewUp(byDir[-3]->node());
    gm().HandleCubeClick(byDir[42]);
    gm().HandleCubeClick(byDir[-3]);
    // Longer than the 1.8 s a flight lasts, so both nodes must be gone by the end.
    t->runFor(3.0);
    EXPECT_EQ(gm().GetAllCubes().size(), 3u);
    EXPECT_FALSE(flewBack);
    EXPECT_FALSE(flewUp);
}

TEST(LevelJson, PlaceholdersMayShareAPlaceAndColoursMayBeModestlyOutOfRange) {
    std::string err;
    // The three blocks share the origin. Only a place repeated by ordinary cubes is refused, and
    // here just the third is one.
    auto l = ParseLevelJson(R"({"blocks":[{"color":-1},{"color":-1},{"color":99}]})", &err);
    ASSERT_TRUE(l) << err;
    EXPECT_EQ(l->blocks[2].color, 99);
    // 17 MiB of blanks is not valid JSON either, so the reason shows that the size is tested
    // before the text is parsed.
    EXPECT_FALSE(ParseLevelJson(std::string(17u << 20, ' '), &err));
    EXPECT_NE(err.find("too large"), std::string::npos);
}

TEST(LevelJson, CycledLevelsAndAddresses) {
    struct Row {
        // Files 1 to 896 are used once; after that the 597 files from 300 to 896 repeat, as 300 +
        // (level - 897) % 597. Level 1493 gives 300 + 596 = 896, and 1494 starts again at 300.
        int level, file;
    } rows[] = {{1, 1}, {12, 12}, {896, 896}, {897, 300}, {900, 303}, {1493, 896}, {1494, 300}, {2090, 896}, {2091, 300}};
    for (const Row& r : rows) EXPECT_EQ(CubeGameManager::GetCycledLevel(r.level), r.file) << r.level;
    // The flag picks the Challenge folder and also turns the cycling off: level 1000 would
    // otherwise become 403.
    EXPECT_EQ(CubeGameManager::LevelAddress(896, false), "Levels/Level896.json");
    EXPECT_EQ(CubeGameManager::LevelAddress(897, false), "Levels/Level300.json");
    EXPECT_EQ(CubeGameManager::LevelAddress(1494, false), "Levels/Level300.json");
    EXPECT_EQ(CubeGameManager::LevelAddress(3, true), "Challenge/Level3.json");
    EXPECT_EQ(CubeGameManager::LevelAddress(1000, true), "Challenge/Level1000.json");  // not cycled
}
