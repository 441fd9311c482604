/*
 * Turns a colour string into RGBA components, sending text that starts with '#' to the hex parser
 * and looking up other text in a small name table.
 */
#include "game/aids/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/math/Color.h"

namespace {
struct Named {
    std::string_view name;
    fx::vec4 color;
};

// Components run from 0 to 1, rounded to three decimals: 128 / 255 is written as 0.502. Names must
// be lower case to be found.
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
        // The cast is needed because tolower is undefined for negative char values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : kNames)
            if (n.name == lower) {
                color = n.color;
                return true;
            }
        return false;
    }
    return fx::ParseHexColor(text, color);
}
