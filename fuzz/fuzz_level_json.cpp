// The level reader on arbitrary bytes: it must never crash, hang or throw, and whatever it
// accepts must be a level the game can play.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/puzzle/LevelJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto level = ParseLevelJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!level) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const BlockData& b : level->blocks) {
        if (b.dir < 0 || b.dir > 5) std::abort();
        if (!std::isfinite(b.pos.x) || !std::isfinite(b.pos.y) || !std::isfinite(b.pos.z)) std::abort();
    }
    if (!std::isfinite(level->scale.x + level->scale.y + level->scale.z)) std::abort();
    return 0;
}
