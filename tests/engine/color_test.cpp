// One reader of hexadecimal colours for templates, rich text and the game's colour strings:
// only '#' and hex digits in the four lengths; anything else is refused and the colour stays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/math/Color.h"

using fx::vec4;

TEST(HexColor, ReadsTheFourLengthsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        vec4 want;
    };
    const vec4 keep(0.25f, 0.5f, 0.75f, 1.0f);
    const Case cases[] = {
        {"#FFF", true, {1, 1, 1, 1}},
        {"#0F08", true, {0, 1, 0, 0x88 / 255.0f}},
        {"#6B4A2A", true, {0x6B / 255.0f, 0x4A / 255.0f, 0x2A / 255.0f, 1}},
        {"#00000040", true, {0, 0, 0, 0x40 / 255.0f}},
        {"#ff8000", true, {1, 0x80 / 255.0f, 0, 1}},
        {"FFFFFF", false, keep},     // the '#' is part of the form
        {"# FFFFF", false, keep},    // a space where a digit goes
        {"#-1FFFF", false, keep},    // a sign
        {"#+FFFFF", false, keep},
        {"#0x1234", false, keep},
        {"#FFFFF", false, keep},     // five digits
        {"#FFFFFFFFF", false, keep},
        {"#GGGGGG", false, keep},
        {"#", false, keep},
        {"", false, keep},
    };
    for (const Case& c : cases) {
        vec4 got = keep;
        EXPECT_EQ(fx::ParseHexColor(c.text, got), c.ok) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.want[i], 1e-6f) << c.text << " channel " << i;
    }
}

TEST(HexColor, TemplatesReadTheirColourStringsThroughIt) {
    // Templates may leave the '#' out; a space or a sign inside a byte used to pass.
    struct Case {
        const char* json;
        bool ok;
    };
    for (const Case& c : {Case{R"("#B0641A")", true}, Case{R"("B0641A")", true}, Case{R"("B0641A80")", true}, Case{R"(" F0000")", false},
                          Case{R"("-1-1-1")", false}, Case{R"("FF FF ")", false}, Case{R"("+F+F+F")", false}}) {
        vec4 got(0.5f);
        EXPECT_EQ(fx::ParseColor(nlohmann::json::parse(c.json), got), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_EQ(got, vec4(0.5f)) << c.json;
        }
    }
}
