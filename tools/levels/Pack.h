#pragma once
// Writes the packed twin (LevelN.lvl) of every level file of a folder, the form the game ships.
#include <ostream>
#include <string>

#include "game/puzzle/LevelJson.h"

namespace levels {

struct PackSummary {
    int levels = 0;       // level files found
    int packed = 0;       // twins written (each read back and found equal to its level file)
    size_t jsonBytes = 0;
    size_t packedBytes = 0;
};

// Packs Levels/Level*.json and Challenge/Level*.json under `dir`; one line per failure to `out`.
PackSummary PackDir(const std::string& dir, std::ostream& out);

// Writes `dir`/Levels.pack: every level of Levels/ and Challenge/ as one compressed archive, each
// in its packed form where it has one, else as its level file. Returns the archive's size, or 0
// after a line to `out` when it cannot be written or does not read back.
size_t BundleDir(const std::string& dir, std::ostream& out);

// Exact equality of two level records (floats compared bit for bit).
bool SameLevel(const LevelJson& a, const LevelJson& b);

}  // namespace levels
