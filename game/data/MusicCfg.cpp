/*
 * Turns the melody table's JSON text into a GameData, all or nothing: the first entry of the wrong
 * shape ends the parse with a reason that gives its index. Members an entry lacks are no error, so
 * {} becomes id 0 with two empty texts.
 */
#include "game/data/MusicCfg.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/text/JsonText.h"

std::optional<GameData> GameData::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<GameData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    const std::optional<nlohmann::json> table = fx::ParseJsonTable(text, kMaxTextBytes, &why);
    if (!table) return fail(why);
    const nlohmann::json& j = *table;
    GameData out;
    auto arr = j.find("MusicCfg");
    // An object without the array counts as a valid, empty table, so the caller logs no error for
    // it.
    if (arr == j.end()) return out;
    if (!arr->is_array()) return fail("MusicCfg is not an array");
    for (size_t i = 0; i < arr->size(); ++i) {
        const auto& e = (*arr)[i];
        if (!e.is_object()) return fail("MusicCfg[" + std::to_string(i) + "] is not an object");
        ::MusicCfg m;
        if (auto it = e.find("id"); it != e.end()) {
            // The range is tested at 64 bits before the cast: 2147483648 is refused instead of
            // wrapping to a negative id.
            if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int>::min() || it->get<int64_t>() > std::numeric_limits<int>::max())
                return fail("MusicCfg[" + std::to_string(i) + "].id is not a 32-bit integer");
            m.id = static_cast<int>(it->get<int64_t>());
        }
        if (auto it = e.find("name"); it != e.end()) {
            if (!it->is_string()) return fail("MusicCfg[" + std::to_string(i) + "].name is not a text");
            m.name = it->get<std::string>();
        }
        if (auto it = e.find("notes"); it != e.end()) {
            if (!it->is_string()) return fail("MusicCfg[" + std::to_string(i) + "].notes is not a text");
            m.notes = it->get<std::string>();
        }
        out.MusicCfg.push_back(std::move(m));
    }
    return out;
}
