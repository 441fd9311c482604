#pragma once
// The packed level form the game ships: the same records as a level file, a few per cent of
// the JSON size. A cluster of whole-number positions listed layer by layer (y, then z, then x)
// is stored as an occupancy bitmap over its bounding box plus one byte a cube (colour and
// direction); anything else is stored as a plain list, so every level packs and unpacks to
// exactly the record it came from. Packed files are outside input too: the reader bounds
// every size and reports one clear error text on failure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/LevelJson.h"

// Every shipped level as one archive under the asset root (entries named like the loose files:
// "Levels/Level7.lvl"); the loose files beside it still load where it has no entry.
inline constexpr const char* kLevelArchiveAddress = "Levels.pack";

// True when the bytes start like a packed level (the JSON reader is used otherwise).
bool IsPackedLevel(std::string_view bytes);

// The packed bytes of `level`.
std::string PackLevel(const LevelJson& level);

// The packed bytes of `level` in the form made to be compressed with many others: the grid's
// bitmap, the colours and the directions each in a part of their own (a compressor given every
// level's bitmaps together, then every level's colours, then every level's directions finds far
// more repeats than in one cube byte after another). The parts joined are the level's packed
// bytes; a level the grid does not hold is one part, its plain packed bytes.
std::vector<std::string> PackLevelParts(const LevelJson& level);

// Reads packed bytes. On failure returns nothing and, when `error` is given, a one-line reason.
std::optional<LevelJson> ParsePackedLevel(std::string_view bytes, std::string* error = nullptr);

// Reads either form: packed bytes, or a level file's JSON text.
std::optional<LevelJson> ParseLevelBytes(std::string_view bytes, std::string* error = nullptr);

// The packed twin of a level address: "…/Level7.json" -> "…/Level7.lvl" (other names gain ".lvl").
std::string PackedLevelAddress(const std::string& address);
