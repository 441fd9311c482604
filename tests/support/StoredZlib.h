#pragma once
// A zlib stream of stored (uncompressed) blocks around `raw`: what the archive reader inflates,
// made without a compressor, so tests and the fuzz target can build archives byte by byte.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace fxtest {

inline void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

inline std::string StoredZlib(std::string_view raw) {
    std::string z = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        PutLittleEndian(z, static_cast<uint32_t>(n), 2);
        PutLittleEndian(z, static_cast<uint32_t>(~n & 0xffff), 2);
        z.append(raw.substr(at, n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;  // Adler-32
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (int i = 3; i >= 0; --i) z.push_back(static_cast<char>((b << 16 | a) >> (8 * i) & 0xff));
    return z;
}

}  // namespace fxtest
