#pragma once
// Contact sheet and difficulty plot of a folder of level files.
#include <cstdint>
#include <ostream>
#include <string>

namespace levels {

struct SheetOptions {
    int from = 1, to = 60;
    bool challenge = false;  // draw the daily-challenge set instead of the main sequence
    bool arrows = false;     // darken the face each cube's arrow points out of
    int columns = 10;
    int thumb = 160;
};

bool MakeSheet(const std::string& dir, const std::string& outPng, const SheetOptions& opt, std::string* error);
// Every shape family built at the size nearest to `target` cubes, with its name: for tuning shapes.
bool MakeFamilySheet(const std::string& outPng, int target, uint64_t seed, std::string* error);
// Also prints a short table of averages per range of levels to `summary`.
bool MakeStats(const std::string& dir, const std::string& outPng, std::ostream& summary, std::string* error);

}  // namespace levels
