// The checker: each fault of a level file gives its own line; the summary counts files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Check.h"

using namespace levels;

namespace {

// Positions are doubles so that a case can place a cube at 0.5, off the grid. A colour of -1 makes
// a placeholder.
std::string Block(double x, double y, double z, int color, int dir) {
    std::ostringstream o;
    o << "{\"pos\":{\"x\":" << x << ",\"y\":" << y << ",\"z\":" << z << "},\"color\":" << color << ",\"dir\":" << dir
      << ",\"type\":0}";
    return o.str();
}

// The comma goes before every block but the first, so an empty list still gives valid JSON.
std::string Level(const std::vector<std::string>& blocks) {
    std::string s = "{\"scale\":{\"x\":0,\"y\":0,\"z\":0},\"rotation\":{\"x\":-25,\"y\":40,\"z\":0},\"moves\":0,\"blocks\":[";
    for (size_t i = 0; i < blocks.size(); ++i) s += (i ? "," : "") + blocks[i];
    return s + "]}";
}

// Matches part of a line, so the cases need not repeat the cell or the full wording.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(CheckLevelText, NamesEachFault) {
    std::vector<std::string> many;
    // The digits of i become the cell, so no two cubes share one: 999 gives (9, 9, 9) and 1000
    // gives (0, 0, 10). The number of cubes is then the only fault, one over the limit.
    for (int i = 0; i < 1001; ++i) many.push_back(Block(i % 10, (i / 10) % 10, i / 100, 0, 0));
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expect;  // any one of these in a failure line; empty: the level passes
    };
    // Where a fault may be caught either at loading or by a later check, both wordings are listed.
    // In the facing pair, 3 points along +x and 2 along -x, so each cube blocks the other.
    const std::vector<Case> cases = {
        {"two free cubes", Level({Block(0, 0, 0, 0, 0), Block(1, 0, 0, 7, 3)}), {}},
        {"a chain", Level({Block(0, 0, 0, 2, 0), Block(0, 1, 0, 3, 0), Block(0, 2, 0, 4, 0)}), {}},
        {"placeholder beside a cube", Level({Block(5, 5, 5, -1, 0), Block(0, 0, 0, 1, 1)}), {}},
        {"off the grid", Level({Block(0.5, 0, 0, 0, 0)}), {"off the unit grid"}},
        {"same cell twice", Level({Block(0, 0, 0, 0, 0), Block(0, 0, 0, 1, 1)}), {"taken twice", "does not load"}},
        {"colour outside the palette", Level({Block(0, 0, 0, 8, 0)}), {"outside the palette"}},
        {"direction outside 0..5", Level({Block(0, 0, 0, 0, 6)}), {"direction", "does not load"}},
        {"facing each other", Level({Block(0, 0, 0, 0, 3), Block(1, 0, 0, 0, 2)}), {"cannot be cleared"}},
        {"no blocks key", "{\"scale\":{\"x\":0,\"y\":0,\"z\":0}}", {"does not load"}},
        {"not JSON", "{\"blocks\":[", {"does not load"}},
        {"only placeholders", Level({Block(0, 0, 0, -1, 0)}), {"no cubes"}},
        {"too many cubes", Level(many), {"more than 1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = CheckLevelText(c.text);
        if (c.expect.empty()) {
            EXPECT_EQ(lines, std::vector<std::string>{});
            continue;
        }
        ASSERT_FALSE(lines.empty());
        bool found = false;
        for (const auto& e : c.expect) found = found || Mentions(lines, e);
        EXPECT_TRUE(found) << lines.front();
    }
}

TEST(CheckDir, CountsTheFilesFoundAndNamesMissingAndFailingOnes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("flyout-check-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, which would upset the
    // counts.
    fs::remove_all(dir);
    fs::create_directories(dir / "Levels");
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // CheckDir reads it.
    std::ofstream(dir / "Levels" / "Level1.json") << Level({Block(0, 0, 0, 0, 0)});
    std::ofstream(dir / "Levels" / "Level2.json") << Level({Block(0, 0, 0, 0, 3), Block(1, 0, 0, 0, 2)});
    std::ostringstream out;
    CheckSummary s = CheckDir(dir.string(), out, false);
    fs::remove_all(dir);
    // Missing files get a line each but are not counted, so two files on disk give 2.
    EXPECT_EQ(s.levels, 2);
    EXPECT_EQ(s.solvable, 1);
    std::string text = out.str();
    EXPECT_NE(text.find("Levels/Level2.json: cannot be cleared"), std::string::npos);
    EXPECT_NE(text.find("Levels/Level3.json: missing"), std::string::npos);
    EXPECT_NE(text.find("Challenge/Level29.json: missing"), std::string::npos);
    // A level that passes leaves no line. The newline searched for before the summary shows that
    // it starts a line of its own.
    EXPECT_EQ(text.find("Levels/Level1.json"), std::string::npos);
    EXPECT_NE(text.find("\n2 levels, 1 solvable\n"), std::string::npos);
}
