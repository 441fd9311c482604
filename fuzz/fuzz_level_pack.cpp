// The packed level reader on arbitrary bytes: it must never crash, hang or throw; whatever it
// accepts must be a level the game can play, and must pack again to bytes that read the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/puzzle/LevelPack.h"

namespace {
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto level = ParsePackedLevel(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!level) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const BlockData& b : level->blocks) {
        if (b.dir < 0 || b.dir > 5) std::abort();
        if (!std::isfinite(b.pos.x) || !std::isfinite(b.pos.y) || !std::isfinite(b.pos.z)) std::abort();
    }
    if (!std::isfinite(level->scale.x + level->scale.y + level->scale.z)) std::abort();
    auto again = ParsePackedLevel(PackLevel(*level), &error);
    if (!again || again->blocks.size() != level->blocks.size() || again->moves != level->moves) std::abort();
    for (size_t i = 0; i < level->blocks.size(); ++i) {
        const BlockData &a = level->blocks[i], &b = again->blocks[i];
        for (int k = 0; k < 3; ++k)
            if (!Same(a.pos[k], b.pos[k])) std::abort();
        if (a.color != b.color || a.dir != b.dir || a.type != b.type) std::abort();
    }
    return 0;
}
