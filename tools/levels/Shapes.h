#pragma once
// Shape families: voxel art built at any size. A family turns a size (roughly the model's height
// in cells) and a variant seed into a model; the level designer searches the size that gives the
// cube count it wants.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Voxels.h"
#include "engine/app/Random.h"

namespace levels {

using Rng = std::mt19937_64;

struct Family {
    std::string name;
    bool flat = false;  // a picture facing the viewer rather than a solid seen from above
    double sMin = 4, sMax = 40;
    std::function<Voxels(double s, Rng& rng)> build;
};

// All families, in a fixed order.
const std::vector<Family>& Families();
const Family* FindFamily(const std::string& name);

// Builders shared by the families.
// Samples `fn` at every cell centre; u, v, w are the cell coordinates in units of s/2 cells, so a
// model spanning -1..1 is s cells tall. `cell` is the size of one cell in those units.
Voxels Solid(double s, V3 halfExtent, const std::function<int(double u, double v, double w, double cell)>& fn);
// A flat picture in the u-v plane, thickened into a cushion (half depth up to maxHalf cells).
Voxels Flat(double s, double halfU, double halfV, const std::function<int(double u, double v, double cell)>& fn,
            int maxHalf, double growth);

// 5x7 glyphs of A-Z, 0-9 and a few signs; rows top first, '#' filled. Empty for unknown characters.
const std::vector<std::string>& Glyph(char ch);

}  // namespace levels
