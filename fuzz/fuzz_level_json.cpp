// The level reader on arbitrary bytes: it must never crash, hang or throw, and whatever it
// accepts must be a level the game can play.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/LevelJson.h"
#include "StructuredMutator.h"

// Level files keep their shape under mutation: the names the reader knows, at any place.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const std::vector<std::string> keys = {"scale", "rotation", "moves", "blocks", "pos", "x", "y", "z", "color", "dir", "type"};
    return fuzzmut::MutateJson(data, size, maxSize, seed, keys);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto level = ParseLevelJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!level) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const BlockData& b : level->blocks) {
        if (!std::isfinite(b.pos.x) || !std::isfinite(b.pos.y) || !std::isfinite(b.pos.z)) std::abort();
        // Any direction the reader lets through is one the rule and the arrow can take.
        const fx::vec3 axis = CubeGameManager::GetLocalDirectionVector(b.dir);
        const fx::vec3 arrow = Cube::DIR_LOCAL_VECS[Cube::ClampDir(b.dir)];
        if (!std::isfinite(axis.x + axis.y + axis.z + arrow.x + arrow.y + arrow.z)) std::abort();
        (void)CubeGameManager::IsInDirection(b.pos, fx::vec3(0.0f), b.dir, 0.5f);
    }
    if (!std::isfinite(level->scale.x + level->scale.y + level->scale.z)) std::abort();
    return 0;
}
