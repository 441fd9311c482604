#pragma once
// The level set: which shape, how many cubes and how hard each level is, and the files.
#include <cstdint>
#include <string>
#include <vector>

#include "Arrows.h"
#include "Voxels.h"

namespace levels {

constexpr int kMainLevels = 896;
constexpr int kChallengeLevels = 29;
constexpr int kMaxCubes = 1000;
constexpr uint64_t kDefaultSeed = 20240607;

struct LevelPlan {
    int number = 1;
    bool challenge = false;
    std::string family;
    std::vector<std::string> fallbacks;  // tried in turn when the family misses the count
    int target = 10;
    ArrowParams arrows;
    uint64_t seed = 0;
};

struct Level {
    LevelPlan plan;
    std::vector<Voxel> cubes;
    std::vector<int> dir;
    ArrowStats stats;
    V3 rotation;  // first view, degrees
    double overshoot = 0;  // how far the first view spills over a fitted portrait screen (1: exactly fills it)
};

// Cube count the main sequence aims at for a level (before the per-level variation).
double TargetCubes(int level);

// One family's model at the size nearest to `target` cubes (designer tools and tests).
Voxels FitFamily(const std::string& name, int target, uint64_t seed);
bool IsFlatFamily(const std::string& name);

std::vector<LevelPlan> PlanMain(uint64_t seed);
std::vector<LevelPlan> PlanChallenge(uint64_t seed);
Level BuildLevel(const LevelPlan& plan);
std::string LevelToJson(const Level& level);

// Writes OUTDIR/Levels/Level1..896.json and OUTDIR/Challenge/Level1..29.json. Returns false with
// a message on an I/O failure. `threads` 0 picks the machine's count.
bool GenerateAll(const std::string& outDir, uint64_t seed, unsigned threads, std::string* error, bool progress);

}  // namespace levels
