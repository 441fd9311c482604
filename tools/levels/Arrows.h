#pragma once
// Arrow assignment with a removal order as witness. Cubes are taken out one by one from the full
// set; each gets a direction that is clear among the cubes still present at its turn, so the order
// itself proves the level solvable. Which cube goes next and which clear direction it gets decide
// how many cubes are free at the start and how long the chains of cubes freeing each other are.
#include <cstdint>
#include <random>
#include <vector>

#include "Voxels.h"
#include "engine/app/Random.h"

namespace levels {

// Directions as in the level files: 0 +y, 1 -y, 2 -x, 3 +x, 4 +z, 5 -z.
extern const int kDirVec[6][3];

struct ArrowParams {
    double freeShare = 0.3;  // wished share of cubes free at the start
    double stack = 0.5;      // chance to continue the newest chain instead of a random one
    double deepen = 0.5;     // chance to pick the clear direction that makes the longest chain
};

struct ArrowStats {
    int cubes = 0;
    int freeAtStart = 0;
    int rounds = 0;  // rounds of "remove everything free" needed to clear
    double blockedShare() const { return cubes ? 1.0 - static_cast<double>(freeAtStart) / cubes : 0.0; }
};

struct ArrowResult {
    std::vector<int> dir;    // per input cell
    std::vector<int> order;  // removal order (indices into the input), the witness
    ArrowStats stats;
};

// Cells must be distinct. Every axis extent must stay within 64 cells.
ArrowResult AssignArrows(const std::vector<Cell>& cells, const ArrowParams& params, std::mt19937_64& rng);

// Plain round-by-round peeling with the game's blocking rule on integer cells: statistics of an
// existing assignment (also used to re-check a generated one).
ArrowStats MeasureArrows(const std::vector<Cell>& cells, const std::vector<int>& dir, bool* solvable = nullptr);

}  // namespace levels
