#include "game/aids/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    fx::vec4 color;
};

constexpr std::array<Named, 17> kNames{{
    {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},        {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},     {"white", {1, 1, 1, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}}, {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"black", {0, 0, 0, 1}},        {"orange", {1, 0.647f, 0, 1}}, {"green", {0, 0.502f, 0, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
}};
}  // namespace

bool TryParseHtmlString(std::string_view text, fx::vec4& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : kNames)
            if (n.name == lower) {
                color = n.color;
                return true;
            }
        return false;
    }
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    float out[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return false;
            v = d * 17;
        } else {
            const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            v = hi * 16 + lo;
        }
        out[i] = static_cast<float>(v) / 255.0f;
    }
    color = fx::vec4(out[0], out[1], out[2], out[3]);
    return true;
}
