// Rich-text colour tags and text layout of the interface renderer (no GL needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/TextLayout.h"

namespace {

using fx::vec4;
using fx::ParseRichText;

std::string Plain(const std::vector<fx::TextChar>& cs) {
    std::string s;
    for (const auto& c : cs) s += c.codepoint < 0x80 ? static_cast<char>(c.codepoint) : '*';
    return s;
}

TEST(RichText, ColourTagsNestAndUnknownTagsStayText) {
    const vec4 white(1.0f, 1.0f, 1.0f, 0.5f);
    struct Case {
        const char* in;
        const char* text;
        int redAt;  // index of a character expected in pure red, or -1
    } cases[] = {
        {"a<#FF0000>b</color>c", "abc", 1},
        {"<color=#F00>x</color>", "x", 0},
        {"<color=\"red\">x</color>y", "xy", 0},
        {"<#00FF00>g<#FF0000>r</color>g</color>", "grg", 1},
        {"a<b>c", "a<b>c", -1},
        {"<#GG0000>x", "<#GG0000>x", -1},
        {"1 < 2 > 0", "1 < 2 > 0", -1},
        {"</color></color>z", "z", -1},
        {"tail <#FF0000", "tail <#FF0000", -1},
    };
    for (const Case& c : cases) {
        const auto out = ParseRichText(c.in, white, true);
        EXPECT_EQ(Plain(out), c.text) << c.in;
        if (c.redAt >= 0) {
            ASSERT_LT(static_cast<size_t>(c.redAt), out.size()) << c.in;
            EXPECT_EQ(out[static_cast<size_t>(c.redAt)].color, vec4(1, 0, 0, 0.5f)) << c.in;  // the label's alpha stays
        }
    }
    // Nested tags restore the outer colour, and the last one the label's own.
    const auto nested = ParseRichText("<#00FF00>g<#FF0000>r</color>g</color>w", white, true);
    EXPECT_EQ(nested[2].color, vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(nested[3].color, white);
    // Without rich text the tags are letters.
    EXPECT_EQ(Plain(ParseRichText("<#FF0000>x", white, false)), "<#FF0000>x");
}

TEST(RichText, Utf8DecodesAndBadBytesBecomeReplacementCharacters) {
    const auto out = ParseRichText("关\xff" "a\xe5", vec4(1.0f), true);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].codepoint, 0x5173u);
    EXPECT_EQ(out[1].codepoint, 0xFFFDu);
    EXPECT_EQ(out[2].codepoint, static_cast<uint32_t>('a'));
    EXPECT_EQ(out[3].codepoint, 0xFFFDu);
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        const char* latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        const char* cjk = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
        if (!std::filesystem::exists(latin) || !std::filesystem::exists(cjk)) GTEST_SKIP() << "system fonts missing (fonts-dejavu-core, fonts-droid-fallback)";
        ASSERT_TRUE(font.addFace({latin}));
        ASSERT_TRUE(font.addFace({cjk}));
    }
    std::vector<fx::PlacedGlyph> lay(const std::string& s, fx::Rect r, fx::TextAlign a) {
        std::vector<fx::PlacedGlyph> out;
        fx::LayoutText(font, ParseRichText(s, vec4(1.0f), true), 40.0f, r, a, out);
        return out;
    }
    // A new line starts where the glyphs drop by more than half a line (about 46 px at 40 px).
    static int Lines(const std::vector<fx::PlacedGlyph>& g) {
        int n = g.empty() ? 0 : 1;
        for (size_t i = 1; i < g.size(); ++i) n += g[i - 1].min.y + g[i - 1].max.y - g[i].min.y - g[i].max.y > 46.0f;
        return n;
    }
    fx::FontAtlas font;
};

TEST_F(TextLayout, WrapsAtSpacesOrBetweenCjkCharactersAndAligns) {
    const fx::Rect wide{{0, 0}, {1000, 200}}, narrow{{0, 0}, {120, 400}};
    EXPECT_EQ(Lines(lay("abc def", wide, fx::TextAlign::Center)), 1);
    EXPECT_EQ(Lines(lay("abc def", narrow, fx::TextAlign::TopLeft)), 2);
    EXPECT_EQ(Lines(lay("关卡关卡关卡关卡", narrow, fx::TextAlign::TopLeft)), 3);  // 40 px each, three to a line
    EXPECT_EQ(Lines(lay("a\nb", wide, fx::TextAlign::TopLeft)), 2);

    const auto left = lay("Hi", wide, fx::TextAlign::Left), right = lay("Hi", wide, fx::TextAlign::Right);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_LT(left[0].min.x, 10.0f);
    EXPECT_GT(right[1].max.x, 980.0f);
    const auto top = lay("Hi", wide, fx::TextAlign::Top), bottom = lay("Hi", wide, fx::TextAlign::Bottom);
    EXPECT_GT(top[0].max.y, 170.0f);
    EXPECT_LT(bottom[0].min.y, 30.0f);
    // Both fonts drew: the Latin letters and the CJK ones have glyphs.
    EXPECT_EQ(lay("A关", wide, fx::TextAlign::Center).size(), 2u);
}

}  // namespace

TEST_F(TextLayout, FittingShrinksToTheFloorOnOneLineThenWrapsWhereTheBoxIsTallEnough) {
    const auto chars = [](const std::string& s) { return ParseRichText(s, vec4(1.0f), true); };
    const float lineAt40 = (font.ascent() - font.descent() + font.lineGap()) * 40.0f / fx::FontAtlas::kBasePixels;
    const fx::Rect oneLine{{0, 0}, {300, lineAt40}}, twoLines{{0, 0}, {300, lineAt40 * 2.2f}};
    struct Case {
        const char* text;
        fx::Rect box;
        float floor;
        bool sameSize, wraps;
    } cases[] = {
        {"Start", oneLine, 24.0f, true, false},                                  // fits as it is
        {"Give us a good rating", oneLine, 10.0f, false, false},                // shrinks, one line
        {"Watch a video and keep playing this level", twoLines, 36.0f, false, true},  // floor reached: wraps
        {"Watch a video and keep playing this level", oneLine, 36.0f, false, true},   // no room: the floor, wrapped
        {"a\nb", fx::Rect{{0, 0}, {300, lineAt40}}, 24.0f, true, true},         // its own lines keep their size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float size = fx::FitTextSize(font, chars(c.text), 40.0f, c.floor, c.box);
        EXPECT_GE(size, c.floor);
        EXPECT_LE(size, 40.0f);
        EXPECT_EQ(size == 40.0f, c.sameSize) << size;
        std::vector<fx::PlacedGlyph> g;
        const int lines = fx::LayoutText(font, chars(c.text), size, c.box, fx::TextAlign::Center, g);
        EXPECT_EQ(lines > 1, c.wraps) << lines;
        float right = 0.0f;
        for (const auto& p : g) right = std::max(right, p.max.x);
        // The quads carry the distance field's margin around the letters.
        EXPECT_LE(right, c.box.max.x + fx::FontAtlas::kPadding * size / fx::FontAtlas::kBasePixels + 1.0f) << "never wider than its box";
    }
    // The widest one-line size is the largest that fits: one step up would not.
    const float shrunk = fx::FitTextSize(font, chars("Give us a good rating"), 40.0f, 10.0f, oneLine);
    std::vector<fx::PlacedGlyph> g;
    EXPECT_GT(fx::LayoutText(font, chars("Give us a good rating"), shrunk / 0.94f + 0.5f, oneLine, fx::TextAlign::Center, g), 1);
}
