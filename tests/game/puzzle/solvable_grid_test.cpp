// The generator's placement check on a grid: its kept order must answer, placement after
// placement, exactly what a plain search of the "must leave before" graph answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SolvableLiteral.h"
#include "game/puzzle/SolvableGrid.h"

namespace {

struct Shape {
    const char* name;
    int dims[3];
    int count;  // cells drawn (with repeats) inside the box
};

}  // namespace

TEST(SolvableGrid, PlacementsAnswerAsThePlainSearchOfTheGraph) {
    // Dense boxes, a flat slab, and lines longer than 64 cells (walked without line bit sets).
    const Shape shapes[] = {
        {"cube 4", {4, 4, 4}, 64}, {"box 6x3x5", {6, 3, 5}, 90}, {"slab 9x9x1", {9, 9, 1}, 81},
        {"sparse 7", {7, 7, 7}, 60}, {"long lines", {90, 3, 2}, 70},
    };
    std::mt19937 rng(2025);
    for (const Shape& shape : shapes) {
        int refused = 0, taken = 0;
        for (int round = 0; round < 40; ++round) {
            std::vector<glm::vec3> pos;
            for (int i = 0; i < shape.count; ++i)
                pos.emplace_back(static_cast<float>(rng() % shape.dims[0]), static_cast<float>(rng() % shape.dims[1]),
                                 static_cast<float>(rng() % shape.dims[2]));
            GridFrame frame;
            ASSERT_TRUE(frame.fit(pos)) << shape.name;
            SolvableGrid grid;
            grid.reset(frame, true);
            puzzletest::GridGraphLiteral plain;
            for (size_t i = 0; i < pos.size(); ++i) {
                const int c = frame.cell(pos[i]);
                puzzletest::GridGraphLiteral::Cell cell{{frame.coord(c, 0), frame.coord(c, 1), frame.coord(c, 2)}, 0};
                // A cell listed again is taken back first, as the generator does.
                grid.unplace(c);
                plain.cells.erase(c);
                // Sometimes one placed earlier leaves again.
                if (!plain.cells.empty() && rng() % 9 == 0) {
                    auto it = plain.cells.begin();
                    std::advance(it, static_cast<long>(rng() % plain.cells.size()));
                    grid.unplace(it->first);
                    plain.cells.erase(it);
                }
                std::vector<int> dirs{0, 1, 2, 3, 4, 5};
                std::shuffle(dirs.begin(), dirs.end(), rng);
                if (rng() % 11 == 0) dirs.insert(dirs.begin() + static_cast<long>(rng() % 6), rng() % 2 ? -1 : 9);
                for (int d : dirs) {
                    cell.dir = d;
                    const bool expected = plain.CanAdd(cell);
                    ASSERT_EQ(grid.tryPlace(c, d), expected) << shape.name << " round " << round << " cell " << i << " dir " << d;
                    if (expected) {
                        plain.cells[c] = cell;
                        ++taken;
                        break;
                    }
                    ++refused;
                }
            }
        }
        // The rounds must exercise both answers.
        EXPECT_GT(refused, 0) << shape.name;
        EXPECT_GT(taken, 0) << shape.name;
    }
}
