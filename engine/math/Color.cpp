/*
 * Turns hex colour text into RGBA floats from 0 to 1, checking every digit before converting so
 * that the -1 of HexDigit never enters the sums.
 */
#include "engine/math/Color.h"

namespace fx {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHexColor(std::string_view h, vec4& out) {
    if (h.empty() || h[0] != '#') return false;
    h.remove_prefix(1);
    for (char c : h)
        if (HexDigit(c) < 0) return false;
    auto pair = [&](size_t at) { return static_cast<float>(HexDigit(h[at]) * 16 + HexDigit(h[at + 1])) / 255.0f; };
    // A single digit counts as itself doubled: 8 gives 8 * 17 = 136, the same as 88, and f gives
    // 255.
    auto single = [&](size_t at) { return static_cast<float>(HexDigit(h[at]) * 17) / 255.0f; };
    switch (h.size()) {
        case 3: out = vec4(single(0), single(1), single(2), 1.0f); return true;
        case 4: out = vec4(single(0), single(1), single(2), single(3)); return true;
        case 6: out = vec4(pair(0), pair(2), pair(4), 1.0f); return true;
        case 8: out = vec4(pair(0), pair(2), pair(4), pair(6)); return true;
        default: return false;
    }
}

}  // namespace fx
