/*
 * Validates level text and reports failures as readable lines. CheckDir walks a fixed list of
 * expected file names, reads each file whole and hands its text to CheckLevelText, which parses
 * it, tests every block and runs the solver last. An empty failure list is what makes a level
 * count as solvable.
 */
#include "Check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "Design.h"
#include "Voxels.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/SolvableGenerator.h"

namespace levels {

std::vector<std::string> CheckLevelText(const std::string& text) {
    std::vector<std::string> fails;
    std::string err;
    std::optional<LevelJson> lv = ParseLevelJson(text, &err);
    if (!lv) {
        fails.push_back("does not load: " + err);
        return fails;
    }
    std::vector<SolvableGenerator::Arrow> cfg;
    std::unordered_set<Cell, CellHash> seen;
    int cubes = 0;
    bool bad = false;
    // Stops storing after 8 lines to keep the report short, but still sets bad, so later failures
    // also keep the solver from running.
    auto fail = [&](const std::string& what) {
        if (fails.size() < 8) fails.push_back(what);
        bad = true;
    };
    for (size_t i = 0; i < lv->blocks.size(); ++i) {
        const BlockData& b = lv->blocks[i];
        std::string at = "block " + std::to_string(i) + ": ";
        if (b.color == -1) continue;  // placeholder
        // Counted before the checks below, so a level whose cubes are all faulty is not also
        // reported as having none.
        ++cubes;
        if (b.color < 0 || b.color >= kPaletteSize) fail(at + "colour " + std::to_string(b.color) + " is outside the palette 0..7");
        if (b.dir < 0 || b.dir > 5) fail(at + "direction " + std::to_string(b.dir) + " is outside 0..5");
        const float c[3] = {b.pos.x, b.pos.y, b.pos.z};
        bool onGrid = true;
        // The finite test is needed because NaN fails every comparison and would pass the distance
        // test. A value of 2.00005 is accepted as 2, while 2.001 is off the grid.
        for (float v : c)
            if (!std::isfinite(v) || std::abs(v - std::round(v)) > 1e-4f) onGrid = false;
        if (!onGrid) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "position (%g,%g,%g) is off the unit grid", c[0], c[1], c[2]);
            fail(at + buf);
            continue;
        }
        Cell cell{static_cast<int>(std::lround(c[0])), static_cast<int>(std::lround(c[1])), static_cast<int>(std::lround(c[2]))};
        // Compares rounded cells, so two positions that differ only within the tolerance count as
        // the same place.
        if (!seen.insert(cell).second) {
            fail(at + "position (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "," + std::to_string(cell.z) +
                 ") is taken twice");
            continue;
        }
        cfg.push_back({b.pos, b.dir});
    }
    if (cubes == 0) fail("no cubes");
    if (cubes > kMaxCubes) fail(std::to_string(cubes) + " cubes, more than " + std::to_string(kMaxCubes));
    // The solver runs only when all cubes passed, since rejected positions were left out of cfg
    // and the answer would be for a different level.
    if (!bad && !SolvableGenerator::CanSolve(cfg)) fail("cannot be cleared");
    return fails;
}

CheckSummary CheckDir(const std::string& dir, std::ostream& out, bool progress) {
    namespace fs = std::filesystem;
    CheckSummary sum;
    struct Item {
        std::string rel;
    };
    std::vector<Item> items;
    for (int i = 1; i <= kMainLevels; ++i) items.push_back({"Levels/Level" + std::to_string(i) + ".json"});
    for (int i = 1; i <= kChallengeLevels; ++i) items.push_back({"Challenge/Level" + std::to_string(i) + ".json"});
    size_t done = 0;
    for (const Item& it : items) {
        // Counted before the file is opened, so missing files still advance the progress and the
        // last item ends the line.
        ++done;
        if (progress && (done % 25 == 0 || done == items.size())) {
            std::fprintf(stderr, "\rcheck: %zu/%zu levels", done, items.size());
            if (done == items.size()) std::fprintf(stderr, "\n");
        }
        fs::path p = fs::path(dir) / it.rel;
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            // A missing file gets a line but enters neither total, so equal totals alone do not
            // show that the set is complete.
            out << it.rel << ": missing\n";
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        ++sum.levels;
        std::vector<std::string> fails = CheckLevelText(ss.str());
        for (const std::string& f : fails) out << it.rel << ": " << f << "\n";
        if (fails.empty()) ++sum.solvable;
    }
    out << sum.levels << " levels, " << sum.solvable << " solvable\n";
    return sum;
}

}  // namespace levels
