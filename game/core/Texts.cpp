/*
 * Loads the string table, settles the language and serves texts in it. The start choice must be
 * stored before a Texts is constructed, because the constructor reads it once. After that,
 * SetLanguage changes the language and informs the event bus and the listeners, while Get and
 * FromChinese read the table in the current language. Tr reaches the table through
 * texts_detail::Lookup and the shared Instance, and fills placeholders with FormatText.
 */
#include "game/core/Texts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/text/JsonText.h"
#include "game/core/EventMgr.h"

// All or nothing: the first bad entry refuses the whole table, and the reason names its position,
// such as "Texts[3].en is not a text".
std::optional<TextTable> TextTable::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<TextTable> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    const std::optional<nlohmann::json> table = fx::ParseJsonTable(text, kMaxTextBytes, &why);
    if (!table) return fail(why);
    const nlohmann::json& j = *table;
    auto arr = j.find("Texts");
    if (arr == j.end() || !arr->is_array()) return fail("no array Texts");
    TextTable out;
    for (size_t i = 0; i < arr->size(); ++i) {
        const auto& e = (*arr)[i];
        const std::string at = "Texts[" + std::to_string(i) + "]";
        if (!e.is_object()) return fail(at + " is not an object");
        auto id = e.find("id");
        if (id == e.end() || !id->is_number_integer() || id->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            id->get<int64_t>() > std::numeric_limits<int32_t>::max())
            return fail(at + ".id is not a 32-bit integer");
        TextEntry t;
        t.id = static_cast<int32_t>(id->get<int64_t>());
        // Pairs each JSON name with the member it fills, so the three texts share one check. All
        // three must be present as strings, though they may be empty.
        for (auto [name, field] : {std::pair{"key", &t.key}, std::pair{"zh", &t.zh}, std::pair{"en", &t.en}}) {
            auto f = e.find(name);
            if (f == e.end() || !f->is_string()) return fail(at + "." + name + " is not a text");
            *field = f->get<std::string>();
        }
        if (out.entries.count(t.id)) return fail(at + ": id " + std::to_string(t.id) + " twice");
        out.entries[t.id] = std::move(t);
    }
    return out;
}

// SetLanguage stores these codes in the preferences and the constructor reads them back through
// ParseLanguageCode, so the two functions must agree.
const char* LanguageCode(Language l) { return l == Language::English ? "en" : "zh"; }

// The whole code has to match: "EN" is accepted, "en_US" is not. Locale names go through
// LanguageFromLocales instead.
std::optional<Language> ParseLanguageCode(std::string_view code) {
    std::string c(code);
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (c == "zh") return Language::Chinese;
    if (c == "en") return Language::English;
    return std::nullopt;
}

// The first entry that names a language decides. "C:zh_CN.UTF-8" skips "C", cuts the next entry to
// "zh" and gives Chinese; "fr,zh" gives English, because "fr" comes first.
std::optional<Language> LanguageFromLocales(std::string_view locales) {
    size_t start = 0;
    while (start <= locales.size()) {
        size_t end = locales.find_first_of(",:", start);
        if (end == std::string_view::npos) end = locales.size();
        std::string_view one = locales.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        // "C", "POSIX" and "C.UTF-8" name no language.
        const std::string_view lang = one.substr(0, one.find_first_of("_-.@"));
        if (!lang.empty() && lang != "C" && lang != "POSIX") {
            if (lang.size() >= 2 && std::tolower(static_cast<unsigned char>(lang[0])) == 'z' &&
                std::tolower(static_cast<unsigned char>(lang[1])) == 'h')
                return Language::Chinese;
            return Language::English;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string DesktopLocales() {
    // A variable that is set but empty counts as not set, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

namespace {
// A function-local static is built on first use, so the choice can be stored before any Texts
// exists.
Texts::StartChoice& StartChoiceStore() {
    static Texts::StartChoice c;
    return c;
}
}  // namespace

void Texts::SetStartChoice(StartChoice choice) { StartChoiceStore() = std::move(choice); }
const Texts::StartChoice& Texts::GetStartChoice() { return StartChoiceStore(); }

// A missing or bad table is logged but not fatal: the table stays empty, loaded() is false and Get
// answers with "#id".
Texts::Texts(fx::App& app) : app_(app) {
    std::string text, error;
    if (!fx::AssetSystem::ReadFile(app.assets().root() + kAddress, text, error)) {
        fx::Log::Error(std::string("[Texts] no string table: ") + kAddress + ": " + error);
    } else if (auto t = TextTable::Parse(text, &error)) {
        table_ = std::move(*t);
        loaded_ = true;
    } else {
        fx::Log::Error(std::string("[Texts] bad string table: ") + kAddress + ": " + error);
    }
    const StartChoice& start = GetStartChoice();
    // Each source that gives no known language falls through to the next; if none does, the
    // member's default, Chinese, stays. Nothing is saved here, so a forced language lasts for this
    // run unless SetLanguage is called.
    if (auto l = ParseLanguageCode(start.forced)) language_ = *l;
    else if (auto kept = ParseLanguageCode(app.prefs().GetString(kPrefsKey))) language_ = *kept;
    else if (auto sys = LanguageFromLocales(start.systemLocales)) language_ = *sys;
    // The first living object stays published; a second one leaves Instance alone, and its
    // destructor does too.
    if (!Instance) Instance = this;
}

Texts::~Texts() {
    if (Instance == this) Instance = nullptr;
}

void Texts::SetLanguage(Language l) {
    const bool changed = l != language_;
    language_ = l;
    // Saved even when the language is unchanged, so confirming a language that came from the
    // system makes it the kept choice.
    app_.prefs().SetString(kPrefsKey, LanguageCode(l));
    if (!changed) return;
    // language_ is already set at this point, so handlers that fetch their texts again get the new
    // language.
    if (EventMgr::Instance) EventMgr::Instance->DispatchEvent(EventName::REFRESHLANGUAGE);
    // Iterating over a copy lets a listener add or remove listeners. One removed during the round
    // is still called in that round, and one added waits for the next switch.
    auto copy = listeners_;
    for (auto& [id, fn] : copy) fn(l);
}

// Returns the number RemoveListener needs. Numbers start at 1 and are not reused after a removal.
int Texts::AddListener(std::function<void(Language)> fn) {
    listeners_[nextListener_] = std::move(fn);
    return nextListener_++;
}

void Texts::RemoveListener(int id) { listeners_.erase(id); }

std::string Texts::Get(int32_t id) const {
    auto it = table_.entries.find(id);
    if (it == table_.entries.end()) {
        // reported_ remembers missing ids so that a label refreshed often logs its id once. It is
        // mutable because Get is const.
        if (std::find(reported_.begin(), reported_.end(), id) == reported_.end()) {
            reported_.push_back(id);
            fx::Log::Warning("[Texts] no text " + std::to_string(id));
        }
        return "#" + std::to_string(id);
    }
    return language_ == Language::English ? it->second.en : it->second.zh;
}

std::string Texts::FromChinese(std::string_view zh) const {
    if (language_ == Language::Chinese || zh.empty()) return std::string(zh);
    // A linear search for an exact match. The map is ordered by id, so if two entries share a
    // Chinese text, the lower id supplies the English.
    for (const auto& [id, e] : table_.entries)
        if (e.zh == zh) return e.en;
    return std::string(zh);
}

// Makes one pass over the pattern and never rescans inserted text, so an argument containing "{1}"
// appears as it is. "{0}/{1}" with "3" and "10" gives "3/10".
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            // Requires one to three characters between the braces, which also keeps n small.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                bool digits = true;
                size_t n = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (!std::isdigit(static_cast<unsigned char>(pattern[k]))) digits = false;
                    else n = n * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && n < args.size()) {
                    out += args[n];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Anything that is not a fillable placeholder is copied one character at a time, so
        // scanning resumes just after the brace: "{{0}" gives "{" and then the argument.
        out += pattern[i++];
    }
    return out;
}

// Without a Texts object the result looks like that of a missing id, but nothing is logged.
std::string texts_detail::Lookup(int32_t id) { return Texts::Instance ? Texts::Instance->Get(id) : "#" + std::to_string(id); }
