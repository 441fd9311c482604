#pragma once
// Level file records and their reader. Level files are outside input: the reader never throws,
// bounds sizes and depth, and reports one clear error text on failure.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BlockData {
    glm::vec3 pos{0.0f};
    int color = 0;
    int dir = 0;
    int type = 0;
};

struct LevelJson {
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
    int moves = 0;
    std::vector<BlockData> blocks;
};

// Parses a level file text. On failure returns nothing and, when `error` is given, a one-line reason.
std::optional<LevelJson> ParseLevelJson(std::string_view text, std::string* error = nullptr);

// The main levels ship as files 1 to 896; later level numbers cycle through files 300 to 896.
constexpr int kMainLevelFileCount = 896;
int CycledLevel(int level);
// A level's file under the asset root: the daily challenge's own, or the main file it cycles to.
std::string LevelFileAddress(int level, bool dayChallenge);
// The entries of a level that are cubes to clear (colour -1 marks an empty cell).
int OrdinaryCount(const LevelJson& level);
