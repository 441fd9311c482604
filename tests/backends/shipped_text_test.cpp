// Every text the game can show draws with the fonts it ships, which are cut to those characters:
// the strings of the templates and tables, the string literals of the game's code, and the
// printable ASCII that numbers and typed codes use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileText.h"
#include "engine/render/TextLayout.h"

namespace fs = std::filesystem;

namespace {

// Walks the document depth first and adds object keys as well as values, since either may be
// shown. Numbers, booleans and null add nothing: {"a": ["b", 1]} gives "a" and "b".
void JsonStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (!j.is_structured()) return;
    for (const auto& [k, v] : j.items()) {
        // items() gives array elements their index as a key, so only an object's keys count as
        // text.
        if (j.is_object()) out.push_back(k);
        JsonStrings(v, out);
    }
}

// String literals of C++ source, comments and character literals skipped.
void CodeLiterals(const std::string& s, std::vector<std::string>& out) {
    // A find that fails sets i to npos, which is past the size and ends the loop.
    size_t i = 0;
    while (i < s.size()) {
        // Comments are tested before quotes, so an apostrophe inside one can't open a literal.
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (s.compare(i, 2, "R\"") == 0) {
            const size_t open = s.find('(', i);
            if (open == std::string::npos) break;
            // A raw string ends at its own delimiter, not at the first quote: for R"x(a)x" the end
            // is )x" and the text kept is a.
            const std::string end = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t close = s.find(end, open);
            out.push_back(s.substr(open + 1, close - open - 1));
            i = close == std::string::npos ? close : close + end.size();
        } else if (s[i] == '"' || s[i] == '\'') {
            // Character literals are walked like strings but not kept; otherwise '"' would open a
            // string. A backslash skips two characters, so \" doesn't close the literal.
            const char q = s[i];
            size_t j = i + 1;
            while (j < s.size() && s[j] != q && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            // Escapes stay as written: \n is kept as a backslash and an n.
            if (q == '"') out.push_back(s.substr(i + 1, j - i - 1));
            i = j + 1;
        } else {
            ++i;
        }
    }
}

}  // namespace

TEST(ShippedText, EveryTextTheGameCanShowHasItsGlyphs) {
    const fs::path source = FLYOUT_SOURCE_DIR, fonts = fs::path(FLYOUT_BUILD_DIR) / "assets" / "Fonts";
    fx::FontAtlas font;
    ASSERT_TRUE(font.addFace({(fonts / "FlyoutLatin.ttf").string()}));
    ASSERT_TRUE(font.addFace({(fonts / "FlyoutCjk.ttf").string()}));
    EXPECT_LT(fs::file_size(fonts / "FlyoutCjk.ttf"), 200u * 1024) << "the CJK face is cut to what the game shows";

    struct Text {
        std::string where, text;
    };
    std::vector<Text> texts;
    std::string ascii;
    // Stops before 0x7F, the delete character, which gives 95 characters.
    for (char c = 0x20; c < 0x7F; ++c) ascii.push_back(c);
    texts.push_back({"printable ASCII", ascii});
    int templates = 0, tables = 0, code = 0;
    for (const auto& e : fs::recursive_directory_iterator(source / "assets")) {
        const fs::path p = e.path();
        if (p.extension() != ".tpl" && p.extension() != ".json") continue;
        // With exceptions off, a syntax error gives a discarded value, so the next line can name
        // the file.
        auto doc = nlohmann::json::parse(fxtest::ReadFileText(p), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << p;
        std::vector<std::string> strings;
        JsonStrings(doc, strings);
        for (auto& s : strings) texts.push_back({p.string(), s});
        ++(p.extension() == ".tpl" ? templates : tables);
    }
    for (const char* folder : {"game", "app"})
        for (const auto& e : fs::recursive_directory_iterator(source / folder)) {
            const fs::path p = e.path();
            if (p.extension() != ".cpp" && p.extension() != ".h") continue;
            std::vector<std::string> strings;
            CodeLiterals(fxtest::ReadFileText(p), strings);
            for (auto& s : strings) texts.push_back({p.string(), s});
            ++code;
        }
    // These floors stop the test from passing because a folder was empty or an extension changed.
    EXPECT_GT(templates, 1);
    EXPECT_GT(tables, 0);
    EXPECT_GT(code, 50);

    int missing = 0;
    for (const Text& t : texts)
        for (const fx::TextChar& c : fx::ParseRichText(t.text, fx::vec4(1.0f), true)) {
            // Control characters such as line breaks need no glyph.
            if (c.codepoint < 0x20 || font.has(c.codepoint)) continue;
            // All missing glyphs are counted, but only the first 20 are printed.
            if (++missing <= 20) ADD_FAILURE() << t.where << ": U+" << std::hex << c.codepoint << " of \"" << t.text << "\" has no glyph";
        }
    EXPECT_EQ(missing, 0);
    // Shows that has() can say no; if it accepted everything, the loop above would prove nothing.
    EXPECT_FALSE(font.has(0x9F98)) << "a character no text uses is cut";  // 龘

    // Both languages of the string table, text by text.
    const auto table = nlohmann::json::parse(fxtest::ReadFileText(source / "assets/Cfgs/Texts.json"), nullptr, false);
    ASSERT_TRUE(table.is_object() && table["Texts"].is_array());
    int checked = 0;
    for (const auto& e : table["Texts"])
        for (const char* lang : {"zh", "en"}) {
            // A missing language reads as an empty string, which the next line reports.
            const std::string text = e.value(lang, std::string());
            EXPECT_FALSE(text.empty()) << e.dump();
            for (const fx::TextChar& c : fx::ParseRichText(text, fx::vec4(1.0f), true))
                EXPECT_TRUE(c.codepoint < 0x20 || font.has(c.codepoint)) << lang << " \"" << text << "\": U+" << std::hex << c.codepoint;
            ++checked;
        }
    // Each entry counts twice, once a language, so this needs at least 51 entries.
    EXPECT_GT(checked, 100);
}
