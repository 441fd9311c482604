// The stored-program reader on arbitrary bytes: it must never crash or throw; it refuses with a
// reason or gives back bytes that encode to the same file under the same key.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/desktop/ProgramStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // The key the seeds were stored under, and one read from the bytes themselves.
    uint64_t fromFile = 0;
    for (size_t i = 0; i < 8 && 8 + i < size; ++i) fromFile |= static_cast<uint64_t>(data[8 + i]) << (8 * i);
    for (uint64_t key : {fx::ProgramStore::Hash("seed"), fromFile}) {
        std::string why;
        auto p = fx::ProgramStore::Decode(file, key, why);
        if (!p) {
            if (why.empty()) std::abort();
            continue;
        }
        if (p->bytes.empty() || fx::ProgramStore::Encode(key, *p) != file) std::abort();
    }
    return 0;
}
