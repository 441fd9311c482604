// The string table and the language choice: every text a player reads comes from one table
// with a Chinese and an English text per id; the language follows the command line, then the
// player's kept choice, then the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileText.h"
#include "TestApp.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextFit.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventMgr.h"
#include "game/core/Texts.h"
#include "game/core/TranslateText.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = FLYOUT_SOURCE_DIR;

// Loads the table from the source tree. A parse failure is recorded with its reason and an empty
// table is returned, so the caller never touches a null result. EXPECT is needed because a failing
// ASSERT returns no value and can't stand in a function with a result.
TextTable ShippedTable() {
    std::string error;
    auto t = TextTable::Parse(fxtest::ReadFileText(kSource / "assets/Cfgs/Texts.json"), &error);
    EXPECT_TRUE(t) << error;
    return t ? *t : TextTable{};
}

// The placeholders ({0}, {1}...) and colour tags (<#FF0000>) of a text: what code fills in and
// what colours the rich text, which a translation keeps.
std::multiset<std::string> Marks(const std::string& s) {
    static const std::regex mark(R"(\{[0-9]+\}|<#[0-9A-Fa-f]+>|</color>)");
    // A multiset keeps repeats but not order: {1} {0} matches {0} {1}, since word order may change
    // in translation, while a dropped second {0} is noticed.
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), mark); it != std::sregex_iterator(); ++it) out.insert(it->str());
    return out;
}

// CJK ideographs and punctuation (U+3000 to U+9FFF) or full-width forms (U+FF00 to U+FF5F).
bool HasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        // char may be signed, and then a byte such as 0xE5 would be negative and fail the
        // comparisons.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a three-byte UTF-8 character is enough: E3 starts U+3000 to U+3FFF and
        // E9 starts U+9000 to U+9FFF. 开 (U+5F00) is E5 BC 80 and matches. Following bytes lie
        // between 80 and BF, so they can't be mistaken for a first byte.
        if (c >= 0xE3 && c <= 0xE9) return true;
        // EF alone covers more than the full-width forms, so the second byte is checked too: EF BC
        // begins at U+FF00. The bound test keeps a cut-off text from being read past its end.
        if (c == 0xEF && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) == 0xBC || static_cast<unsigned char>(s[i + 1]) == 0xBD)) return true;
    }
    return false;
}

// What a player reads as words: CJK, or two Latin letters in a row.
bool HasWords(const std::string& s) {
    static const std::regex latin("[A-Za-z]{2,}");
    return HasCjk(s) || std::regex_search(s, latin);
}

// The labels of a template that hold words of their own instead of naming a text of the table.
void BareTexts(const nlohmann::json& node, const std::string& path, std::vector<std::string>& out) {
    if (!node.is_object()) return;
    const std::string here = path + "/" + node.value("name", std::string());
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (const auto& comp : *c)
            if (comp.is_object() && comp.value("type", std::string()) == "Text" && comp.contains("text") && comp["text"].is_string() &&
                HasWords(comp["text"].get<std::string>()))
                out.push_back(here + ": \"" + comp["text"].get<std::string>() + "\"");
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const auto& child : *ch) BareTexts(child, here, out);
}

// Collects from any depth of the document and not just along components and children, so an id in
// an unusual place is found too. Non-integer ids are left out.
void StringIds(const nlohmann::json& j, std::vector<int64_t>& out) {
    if (j.is_object()) {
        if (j.value("type", std::string()) == "TranslateText" && j.contains("stringID") && j["stringID"].is_number_integer())
            out.push_back(j["stringID"].get<int64_t>());
        for (const auto& [k, v] : j.items()) StringIds(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) StringIds(v, out);
    }
}

// String literals of C++ source holding Chinese, outside comments and log lines (which keep their
// texts whatever the language).
void ShownLiterals(const std::string& src, const std::string& where, std::vector<std::string>& out) {
    // Works line by line in two passes: the first copies the line without its comments into code,
    // the second looks for literals in what remains. number counts from 1, so a report gives file
    // and line.
    std::istringstream lines(src);
    std::string line;
    int number = 0;
    // Declared outside the loop because a block comment can run over several lines.
    bool inComment = false;
    while (std::getline(lines, line)) {
        ++number;
        std::string code;
        for (size_t i = 0; i < line.size(); ++i) {
            if (inComment) {
                if (line.compare(i, 2, "*/") == 0) inComment = false, ++i;
                continue;
            }
            if (line.compare(i, 2, "//") == 0) break;
            if (line.compare(i, 2, "/*") == 0) {
                inComment = true;
                ++i;
                continue;
            }
            code += line[i];
        }
        // Applies to the whole line: one log call or throw on it excuses its other literals.
        if (code.find("Log::") != std::string::npos || code.find("throw ") != std::string::npos) continue;
        for (size_t i = 0; i < code.size(); ++i) {
            if (code[i] == '\'') {
                i = code.find('\'', i + 1 + (code[i + 1] == '\\'));
                if (i == std::string::npos) break;
                continue;
            }
            if (code[i] != '"') continue;
            // j looks for the closing quote and takes two characters at a backslash, so an escaped
            // quote doesn't end the literal. For "ab" opening at i = 4, j becomes 7 and 7 - 4 - 1
            // = 2 characters are taken.
            size_t j = i + 1;
            while (j < code.size() && code[j] != '"') j += code[j] == '\\' ? 2 : 1;
            const std::string lit = code.substr(i + 1, j - i - 1);
            // A bracketed tag starts a log text that a helper writes out.
            if (lit.rfind("[", 0) != 0 && HasCjk(lit))
                out.push_back(where + ":" + std::to_string(number) + ": \"" + lit + "\"");
            i = j;
        }
    }
}

}  // namespace

TEST(StringTable, EveryIdHasBothTextsAndTheEnglishKeepsEveryPlaceholder) {
    const TextTable table = ShippedTable();
    // An empty or failed table would let the loop below pass without checking anything.
    ASSERT_GT(table.entries.size(), 50u);
    std::set<std::string> keys;
    for (const auto& [id, e] : table.entries) {
        SCOPED_TRACE("text " + std::to_string(id) + " " + e.key);
        EXPECT_FALSE(e.zh.empty());
        EXPECT_FALSE(e.en.empty());
        EXPECT_TRUE(keys.insert(e.key).second) << "the key names one text";
        EXPECT_EQ(Marks(e.zh), Marks(e.en)) << e.zh << " / " << e.en;
    }
    // The ids code names are the table's.
    int named = 0;
// The included list consists of TEXT_ID calls, and this definition turns them into checks inside
// the test: the number must be in the table under a key spelled like the name. The braces give
// found its own scope in each expansion.
#define TEXT_ID(name, number)                                                                  \
    {                                                                                          \
        ++named;                                                                               \
        auto found = table.entries.find(number);                                               \
        if (found == table.entries.end()) {                                                    \
            ADD_FAILURE() << #name << " " << number << " is not in the table";                 \
        } else {                                                                               \
            EXPECT_EQ(found->second.key, #name) << number;                                     \
        }                                                                                      \
    }
#include "game/core/TextIds.def"
#undef TEXT_ID
    // With the named ids found above, equal counts mean the table has no entry without a name in
    // code.
    EXPECT_EQ(static_cast<size_t>(named), table.entries.size());
}

TEST(StringTable, EveryTextATemplateOrAScreenShowsComesFromTheTable) {
    // The check itself: a label with words of its own fails, one that names its text passes.
    const auto fixture = nlohmann::json::parse(R"({"root": {"name": "P", "children": [
        {"name": "Bare", "components": [{"type": "Text", "text": "开始"}]},
        {"name": "Latin", "components": [{"type": "Text", "text": "Start"}]},
        {"name": "Named", "components": [{"type": "Text", "text": ""}, {"type": "TranslateText", "stringID": 24}]},
        {"name": "Number", "components": [{"type": "Text", "text": "+5"}]}]}})");
    std::vector<std::string> bare;
    BareTexts(fixture["root"], "", bare);
    EXPECT_EQ(bare, (std::vector<std::string>{"/P/Bare: \"开始\"", "/P/Latin: \"Start\""}));

    const TextTable table = ShippedTable();
    std::vector<std::string> offenders;
    int templates = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "assets")) {
        if (e.path().extension() != ".tpl") continue;
        const auto doc = nlohmann::json::parse(fxtest::ReadFileText(e.path()), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.path();
        BareTexts(doc.value("root", nlohmann::json()), e.path().filename().string(), offenders);
        std::vector<int64_t> ids;
        StringIds(doc, ids);
        for (int64_t id : ids)
            if (!table.entries.count(static_cast<int32_t>(id))) offenders.push_back(e.path().filename().string() + ": no text " + std::to_string(id));
        ++templates;
    }
    // The minimum counts here and for the sources make the test fail if the walk finds next to
    // nothing, for example after a folder has moved.
    EXPECT_GT(templates, 10);
    int sources = 0;
    for (const char* folder : {"game", "app"})
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            ShownLiterals(fxtest::ReadFileText(e.path()), fs::relative(e.path(), kSource).string(), offenders);
            ++sources;
        }
    EXPECT_GT(sources, 50);
    for (const std::string& o : offenders) ADD_FAILURE() << o;
}

// The melody table's song titles are data in Chinese, shown after a win: each has its English
// title in the string table.
TEST(StringTable, EverySongOfTheMelodyTableHasAnEnglishTitle) {
    const TextTable table = ShippedTable();
    const auto melodies = nlohmann::json::parse(fxtest::ReadFileText(kSource / "assets/Cfgs/MusicCfg.json"), nullptr, false);
    ASSERT_TRUE(melodies.is_object() && melodies["MusicCfg"].is_array());
    ASSERT_FALSE(melodies["MusicCfg"].empty());
    for (const auto& song : melodies["MusicCfg"]) {
        const std::string name = song.value("name", std::string());
        int found = 0;
        for (const auto& [id, e] : table.entries)
            if (e.zh == name) {
                ++found;
                EXPECT_NE(e.en, name) << id;
            }
        EXPECT_EQ(found, 1) << "the song \"" << name << "\" has one English title";
    }
}

TEST(StringTable, ReadsOnlyATableAndSaysWhy) {
    // The message names the problem and the index of its entry. 4294967296 is 2 to the power 32
    // and would turn into 0 if it were cut to 32 bits, so it must be refused, not narrowed.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "not JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no array Texts"},
        {R"({"Texts": [1]})", "Texts[0] is not an object"},
        {R"({"Texts": [{"id": "1", "key": "A", "zh": "甲", "en": "A"}]})", "Texts[0].id is not a 32-bit integer"},
        {R"({"Texts": [{"id": 4294967296, "key": "A", "zh": "甲", "en": "A"}]})", "Texts[0].id is not a 32-bit integer"},
        {R"({"Texts": [{"id": 1, "key": "A", "en": "A"}]})", "Texts[0].zh is not a text"},
        {R"({"Texts": [{"id": 1, "key": "A", "zh": "甲", "en": "A"}, {"id": 1, "key": "B", "zh": "乙", "en": "B"}]})", "Texts[1]: id 1 twice"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(TextTable::Parse(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    std::string why;
    // The spaces aren't JSON either, so this reason shows that the size is checked before parsing.
    EXPECT_FALSE(TextTable::Parse(std::string(TextTable::kMaxTextBytes + 1, ' '), &why));
    EXPECT_EQ(why, "the table is too large");
}

TEST(StringTable, FillsPlaceholdersInOrderAndLeavesTheRest) {
    // A placeholder is filled by index, may repeat and may come in any order. One without an
    // argument, like {2} with a single argument, stays as written, and so do braces that hold no
    // number.
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {"第{0}关", {"3"}, "第3关"},
        {"{1} - {0}", {"a", "b"}, "b - a"},
        {"{0}{0}", {"7"}, "77"},
        {"Level {2}", {"a"}, "Level {2}"},
        {"{x} {", {"a"}, "{x} {"},
        {"今天仅<#FF0000>{0}<#43536C>人通关", {"12"}, "今天仅<#FF0000>12<#43536C>人通关"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, c.args), c.out) << c.pattern;
}

TEST(LanguageChoice, TheSystemLocaleNamesChineseForAnyZhAndEnglishOtherwise) {
    // The first entry that names a language decides, so fr-FR,zh-CN is English. Empty entries, C
    // and POSIX name none and are passed over: C.UTF-8:zh_CN gives Chinese. If nothing is left the
    // result is empty and the caller has to decide.
    const struct {
        const char* locales;
        std::optional<Language> want;
    } cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh-TW", Language::Chinese},   {"ZH_cn", Language::Chinese},
        {"zh", Language::Chinese},          {"en_US.UTF-8", Language::English}, {"de_DE@euro", Language::English},
        {"fr-FR,zh-CN", Language::English}, {",zh-CN", Language::Chinese},  {"C.UTF-8:zh_CN", Language::Chinese},
        {"", std::nullopt},                 {"C", std::nullopt},            {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocales(c.locales), c.want) << "'" << c.locales << "'";

    // The desktop reads LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so the old values are copied before being
    // changed; an unset variable is kept apart from an empty one. The copy is needed because
    // setenv may invalidate what getenv returned.
    std::vector<Saved> saved;
    for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) saved.push_back({n, std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt});
    const struct {
        const char *all, *messages, *lang, *want;
    } env[] = {
        {nullptr, nullptr, "en_US.UTF-8", "en_US.UTF-8"},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8"},
        {"fr_FR", "zh_CN.UTF-8", "en_US.UTF-8", "fr_FR"},
        {"", "", "zh_TW", "zh_TW"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& e : env) {
        const char* values[] = {e.all, e.messages, e.lang};
        // Same order as in saved: LC_ALL, LC_MESSAGES, LANG. nullptr removes the variable, an
        // empty string sets it empty, and both make the search go on.
        for (size_t i = 0; i < 3; ++i) values[i] ? setenv(saved[i].name, values[i], 1) : unsetenv(saved[i].name);
        EXPECT_EQ(DesktopLocales(), e.want);
    }
    for (const Saved& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}

namespace {

// An App whose asset root holds the shipped table, with the event bus up.
class TableWorld {
public:
    // Files are put in place before the app is built, because Texts reads the table when it is
    // constructed. Declare the TableWorld before the TestApp: it is then destroyed last, and its
    // folders and bus outlive the app.
    explicit TableWorld(bool withTable = true) {
        if (withTable) {
            fs::create_directories(assets.path() / "Cfgs");
            fs::copy_file(kSource / "assets/Cfgs/Texts.json", assets.path() / "Cfgs/Texts.json");
        }
        cfg.assetRoot = assets.str();
        cfg.dataDir = data.str();
        EventMgr::Create();
    }
    ~TableWorld() {
        EventMgr::Terminate();
        // The start choice is shared state and would decide the language in the next test.
        Texts::SetStartChoice({});
    }
    fxtest::TempDir assets, data;
    fx::AppConfig cfg;
};

}  // namespace

TEST(LanguageChoice, TheCommandLineThenTheKeptChoiceThenTheSystemThenChinese) {
    // The sources stand from left to right in order of weight. A kept value that isn't a known
    // language, like klingon, is skipped and the system decides; with no usable source it is
    // Chinese.
    const struct {
        const char *forced, *kept, *system;
        Language want;
    } cases[] = {
        {"", "", "", Language::Chinese},
        {"", "", "C.UTF-8", Language::Chinese},
        {"", "", "en_US.UTF-8", Language::English},
        {"", "zh", "en_US.UTF-8", Language::Chinese},
        {"", "en", "zh_CN.UTF-8", Language::English},
        {"", "klingon", "en_GB", Language::English},
        {"zh", "en", "en_US.UTF-8", Language::Chinese},
        {"en", "", "zh_CN", Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.forced) + "/" + c.kept + "/" + c.system);
        // A new data folder for each case, so the language kept by one doesn't reach the next.
        TableWorld w;
        fxtest::TestApp t(w.cfg);
        if (*c.kept) t.app().prefs().SetString(Texts::kPrefsKey, c.kept);
        // Has to come before Texts is built, as does the kept value, since the language is chosen
        // in the constructor.
        Texts::SetStartChoice({c.forced, c.system});
        Texts texts(t.app());
        EXPECT_TRUE(texts.loaded());
        EXPECT_EQ(texts.language(), c.want);
        EXPECT_EQ(Tr(TextId::HomeStart), c.want == Language::English ? "Start" : "开始");
    }
}

TEST(LanguageChoice, ASwitchIsKeptAndRefillsEveryLabelAndTellsTheListeners) {
    TableWorld w;
    fxtest::TestApp t(w.cfg);
    RegisterCoreComponents(t->components());
    Texts texts(t.app());
    std::vector<Language> heard;
    const int id = texts.AddListener([&](Language l) { heard.push_back(l); });
    int refreshes = 0;
    EventMgr::Instance->AddEventListener(EventName::REFRESHLANGUAGE, EventListenerDelegate([&](UEvent&) { ++refreshes; }));

    fx::Node* n = t.scene().createNode("Label");
    n->addComponent<fx::RectTransform>();
    n->addComponent<fx::Text>()->fontSize = 40.0f;
    // stringID is set within the batch, so the component already has it when the label is filled;
    // after endBatch the text is there.
    t.scene().beginBatch();
    auto* tt = n->addComponent<TranslateText>();
    tt->stringID = TextId::HomeStart;
    t.scene().endBatch();
    EXPECT_EQ(n->getComponent<fx::Text>()->text, "开始");
    // The test adds no TextFit itself; TranslateText brings one and derives the smallest size from
    // the font size of the label, here 40.
    ASSERT_NE(n->getComponent<fx::TextFit>(), nullptr);
    EXPECT_FLOAT_EQ(n->getComponent<fx::TextFit>()->minFontSize, 40.0f * TranslateText::kFloorScale);

    texts.SetLanguage(Language::English);
    EXPECT_EQ(n->getComponent<fx::Text>()->text, "Start");
    EXPECT_EQ(t.app().prefs().GetString(Texts::kPrefsKey), "en");
    texts.SetLanguage(Language::English);  // no change: nobody is told again
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(heard, std::vector<Language>{Language::English});
    texts.RemoveListener(id);
    texts.SetLanguage(Language::Chinese);
    EXPECT_EQ(n->getComponent<fx::Text>()->text, "开始");
    EXPECT_EQ(t.app().prefs().GetString(Texts::kPrefsKey), "zh");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(refreshes, 2);
}

TEST(LanguageChoice, AMissingTableOrIdIsLoggedAndShowsTheId) {
    TableWorld w(false);
    fxtest::TestApp t(w.cfg);
    fx::Log::Capture cap;
    Texts texts(t.app());
    EXPECT_FALSE(texts.loaded());
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[Texts] no string table: /Cfgs/Texts.json"));
    EXPECT_EQ(Tr(TextId::HomeStart), "#24");
    // Asked twice so that the count below can show that a missing id is logged once, not per
    // lookup.
    EXPECT_EQ(Tr(TextId::HomeStart), "#24");
    EXPECT_EQ(cap.count("[Texts] no text 24"), 1) << "said once";
}
