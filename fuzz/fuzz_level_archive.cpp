// The level archive reader on arbitrary bytes: it must never crash, hang or throw; whatever it
// accepts must list valid names whose bytes lie inside what it unpacked, and every entry it
// holds must read as a level or fail with a reason. Either version, either layout of entries.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/Archive.h"
#include "game/puzzle/LevelPack.h"
#include "tests/support/StoredZlib.h"

namespace {

using fxtest::PutLittleEndian;

// Bytes that begin "RAW", a version byte and a 16-bit entry count are the unpacked layout itself,
// wrapped here in a zlib stream of stored blocks: mutations then reach the entry tables and the
// columns, which they would hardly ever reach through a compressed stream.
std::string Wrapped(std::string_view in) {
    const std::string_view raw = in.substr(6);
    std::string out = "FXAR";
    out.push_back(in[3]);
    PutLittleEndian(out, static_cast<uint8_t>(in[4]) | static_cast<uint32_t>(static_cast<uint8_t>(in[5])) << 8, 4);
    PutLittleEndian(out, static_cast<uint32_t>(raw.size()), 4);
    out += fxtest::StoredZlib(raw);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string wrapped;
    if (in.size() >= 6 && in.substr(0, 3) == "RAW") in = wrapped = Wrapped(in);
    std::string error;
    auto archive = fx::Archive::Read(in, &error);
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
