#pragma once
// Checks a folder of level files with the game's own reader and solvability test.
#include <ostream>
#include <string>
#include <vector>

namespace levels {

struct CheckSummary {
    int levels = 0;    // files that were found
    int solvable = 0;  // files that passed every check
};

// Prints one line per failure to `out`, then "N levels, M solvable".
CheckSummary CheckDir(const std::string& dir, std::ostream& out, bool progress);

// Checks one level text; returns the failure lines (empty when the level passes).
std::vector<std::string> CheckLevelText(const std::string& text);

}  // namespace levels
