#pragma once
// The string table: every text a player reads, by id, in Chinese and in English
// ("/Cfgs/Texts.json" under the asset root). Screens format through Tr(id, args...), whose
// placeholders {0}, {1}... take the arguments in order; labels name their text by id through
// TranslateText. Log lines and analytics names never come from here.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fx {
class App;
}

enum class SupportedLanguage : int32_t {
    ChineseSimplified = 0,
    ChineseTraditional = 1,
    English = 2,
    Japanese = 3,
    Korean = 4,
};

// The ids that code names, from TextIds.def.
namespace TextId {
#define TEXT_ID(key, id) inline constexpr int32_t key = id;
#include "game/core/TextIds.def"
#undef TEXT_ID
}  // namespace TextId

struct TextEntry {
    int32_t id = 0;
    std::string key, zh, en;
};

// The parsed table.
struct TextTable {
    std::map<int32_t, TextEntry> entries;
    // Nothing (with a reason) when the text is not a string table.
    static std::optional<TextTable> Parse(std::string_view text, std::string* error = nullptr);
    static constexpr size_t kMaxTextBytes = 1 << 20;
};

// The two languages the table holds.
enum class Language { Chinese, English };
const char* LanguageCode(Language l);                 // "zh", "en"
std::optional<Language> ParseLanguageCode(std::string_view code);  // "zh"/"en" (any case); else nothing
// The system's choice from its preferred locales, most preferred first ("en_US.UTF-8",
// "zh-CN,en"): Chinese for any zh*, English for any other; nothing when the list names no
// language (empty, "C", "POSIX").
std::optional<Language> LanguageFromLocales(std::string_view locales);
// The desktop's preferred locales: LC_ALL, then LC_MESSAGES, then LANG (the first one set).
std::string DesktopLocales();

class Texts {
public:
    static inline Texts* Instance = nullptr;
    static constexpr const char* kAddress = "/Cfgs/Texts.json";
    static constexpr const char* kPrefsKey = "Language";

    // What the start-up decides from, set by the front end before the first scene: the
    // command line's --lang ("zh"/"en", empty when not given) and the system's locales.
    struct StartChoice {
        std::string forced;
        std::string systemLocales;
    };
    static void SetStartChoice(StartChoice choice);
    static const StartChoice& GetStartChoice();

    // Reads the table from the App's assets and picks the language: the command line's, else
    // the one kept in the preferences, else the system's, else Chinese.
    explicit Texts(fx::App& app);
    ~Texts();
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    Language language() const { return language_; }
    // Switches, keeps the choice in the preferences and tells every open label and screen
    // (REFRESHLANGUAGE on the event bus) and every listener.
    void SetLanguage(Language l);
    // Called after each switch (the page and its cards follow the game's choice).
    int AddListener(std::function<void(Language)> fn);
    void RemoveListener(int id);

    // The text of `id` in the current language; "#id" (logged once) for an id the table lacks.
    std::string Get(int32_t id) const;
    // A text that comes as data in Chinese (a song title of the melody table) in the current
    // language: the table's entry with that Chinese text, else the text itself.
    std::string FromChinese(std::string_view zh) const;
    const TextTable& table() const { return table_; }
    bool loaded() const { return loaded_; }

private:
    fx::App& app_;
    TextTable table_;
    bool loaded_ = false;
    Language language_ = Language::Chinese;
    std::map<int, std::function<void(Language)>> listeners_;
    int nextListener_ = 1;
    mutable std::vector<int32_t> reported_;
};

// Fills {0}, {1}... of `pattern` with `args` (a placeholder without an argument stays).
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

namespace texts_detail {
inline std::string Arg(const std::string& s) { return s; }
inline std::string Arg(std::string_view s) { return std::string(s); }
inline std::string Arg(const char* s) { return s ? s : ""; }
template <class T>
    requires std::is_arithmetic_v<T>
std::string Arg(T v) {
    return std::to_string(v);
}
std::string Lookup(int32_t id);
}  // namespace texts_detail

// The text of `id` in the current language with its placeholders filled.
template <class... A>
std::string Tr(int32_t id, const A&... args) {
    if constexpr (sizeof...(A) == 0) return texts_detail::Lookup(id);
    else return FormatText(texts_detail::Lookup(id), {texts_detail::Arg(args)...});
}
