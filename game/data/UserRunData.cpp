/*
 * Writes the player record as compact JSON and reads it back, keeping as much as it can. Text that
 * is too large, does not parse or is not an object fails the read; a single bad member costs only
 * a warning and a default or clamped value. BaseData takes any warning as the sign of a partial
 * read and then backs up the original text, so a path that loses something must leave a warning.
 */
#include "game/data/UserRunData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/text/JsonText.h"

// The member names must match the ones Read looks for: a field written here but not read there
// would fall back to its default at the next start.
std::string RecordJson<UserRunData>::Write(const UserRunData& d) {
    nlohmann::ordered_json j;
    j["level"] = d.level;
    j["sfx"] = d.sfx;
    j["music"] = d.music;
    j["shake"] = d.shake;
    j["abType"] = d.abType;
    j["bomb"] = d.bomb;
    j["magic"] = d.magic;
    j["light"] = d.light;
    j["everyDay"] = d.everyDay;
    j["last_date"] = d.last_date;
    j["goldNum"] = d.goldNum;
    j["challengeCount"] = d.challengeCount;
    // Invalid UTF-8 in last_date (from a damaged source) is replaced rather than thrown on.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

using nlohmann::json;

// Reads an integer member into 32 bits; false when the value is not a number.
bool ReadInt(const json& v, const char* name, int32_t& out, std::vector<std::string>* warnings) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    bool changed = false;
    // The library counts unsigned values as integers too, so they are sent to their own branch,
    // where a value beyond the signed 64-bit range can be compared before it is cast.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        value = v.get<int64_t>();
    } else if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        value = u > static_cast<uint64_t>(hi) ? hi : static_cast<int64_t>(u);
        changed = u > static_cast<uint64_t>(hi);
    } else if (v.is_number_float()) {
        // Limits are tested before the cast, because casting a double that does not fit the
        // integer type is undefined. 3.7 is read as 3 with a warning, 5.0 as 5 without one, and
        // 1e300 as 2147483647 with one.
        const double d = v.get<double>();
        if (!std::isfinite(d)) value = 0, changed = true;
        else if (d >= static_cast<double>(hi)) value = hi, changed = d != static_cast<double>(hi);
        else if (d <= static_cast<double>(lo)) value = lo, changed = d != static_cast<double>(lo);
        else {
            value = static_cast<int64_t>(d);  // toward zero
            changed = static_cast<double>(value) != d;
        }
    } else {
        return false;
    }
    // Only the signed branch can still be out of range here: -3000000000 becomes -2147483648.
    if (value > hi) value = hi, changed = true;
    if (value < lo) value = lo, changed = true;
    if (changed && warnings) warnings->push_back(std::string(name) + " " + v.dump() + " read as " + std::to_string(value));
    out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

bool RecordJson<UserRunData>::Read(std::string_view text, UserRunData& out, std::string& error, std::vector<std::string>* warnings) {
    if (text.size() > kMaxTextBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is too large";
        return false;
    }
    const json j = fx::ParseJsonBounded(text, &error);
    if (j.is_discarded()) return false;
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // One member of the wrong kind costs only that member: it keeps the new player's value.
    UserRunData d = out;
    auto wrong = [&](const char* name, const json& v, const char* kind, const std::string& kept) {
        if (warnings) warnings->push_back(std::string("member ") + name + " " + fx::JsonBrief(v) +
                                          " is not " + kind + "; kept the new player's value " + kept);
    };
    struct IntMember {
        const char* name;
        int32_t UserRunData::*field;
    };
    // A new integer field needs a row here as well as a line in Write.
    static const IntMember ints[] = {{"level", &UserRunData::level},       {"abType", &UserRunData::abType}, {"bomb", &UserRunData::bomb},
                                     {"magic", &UserRunData::magic},       {"light", &UserRunData::light},   {"everyDay", &UserRunData::everyDay},
                                     {"goldNum", &UserRunData::goldNum},   {"challengeCount", &UserRunData::challengeCount}};
    for (const auto& m : ints) {
        auto it = j.find(m.name);
        // A member the text lacks keeps its starting value without a warning, so it does not cause
        // a backup.
        if (it == j.end()) continue;
        // ReadInt leaves the field alone when it returns false, so the value reported as kept is
        // still the starting one.
        if (!ReadInt(*it, m.name, d.*(m.field), warnings)) wrong(m.name, *it, "a number", std::to_string(d.*(m.field)));
    }
    // Only a damaged record holds a counter outside its cycle; read as it is, it would make a
    // negative challenge level.
    if (d.everyDay < 0 || d.everyDay >= UserRunData::kEveryDayCycle) {
        if (warnings)
            warnings->push_back("everyDay " + std::to_string(d.everyDay) + " is outside 0 to " + std::to_string(UserRunData::kEveryDayCycle - 1) +
                                "; read as 0");
        d.everyDay = 0;
    }
    // Levels count from 1: a record below it would ask for a level file that does not exist.
    if (d.level < 1) {
        if (warnings) warnings->push_back("level " + std::to_string(d.level) + " is below 1; read as 1");
        d.level = 1;
    }
    struct BoolMember {
        const char* name;
        bool UserRunData::*field;
    };
    static const BoolMember bools[] = {{"sfx", &UserRunData::sfx}, {"music", &UserRunData::music}, {"shake", &UserRunData::shake}};
    for (const auto& m : bools) {
        auto it = j.find(m.name);
        if (it == j.end()) continue;
        // Nothing is converted: 1 or "true" in quotes leaves the switch as it was and adds a
        // warning.
        if (it->is_boolean()) d.*(m.field) = it->get<bool>();
        else wrong(m.name, *it, "true or false", d.*(m.field) ? "true" : "false");
    }
    if (auto it = j.find("last_date"); it != j.end()) {
        // Any text is accepted here; UserData::InitData finds out whether it is a date.
        if (it->is_string()) d.last_date = it->get<std::string>();
        else wrong("last_date", *it, "a text", "\"" + d.last_date + "\"");
    }
    // The caller's record is assigned only now, so a failed read leaves it untouched.
    out = std::move(d);
    return true;
}
