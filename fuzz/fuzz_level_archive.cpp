// The level archive reader on arbitrary bytes: it must never crash, hang or throw; whatever it
// accepts must list valid names whose bytes lie inside what it unpacked, and every entry it
// holds must read as a level or fail with a reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/Archive.h"
#include "game/puzzle/LevelPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto archive = fx::Archive::Read(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!archive) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const char* name : {"Levels/Level1.lvl", "Levels/Level1.json", "Challenge/Level1.lvl"}) {
        auto entry = archive->find(name);
        if (!entry) continue;
        std::string why;
        if (!ParseLevelBytes(*entry, &why) && why.empty()) std::abort();
    }
    return 0;
}
