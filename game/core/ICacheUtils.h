#pragma once
// The game's only persistent storage: the engine's preferences in the player's data folder, the
// store of the App the caller lives in. Every SetData is on disk when it returns; ClearData is on
// disk at once too.
#include <cstdint>
#include <optional>
#include <string>

namespace fx {
class Prefs;
}

class ICacheUtils {
public:
    static void SetData(fx::Prefs& store, const std::string& key, const std::string& text);
    static void SetData(fx::Prefs& store, const std::string& key, const char* text) { SetData(store, key, std::string(text ? text : "")); }
    static void SetData(fx::Prefs& store, const std::string& key, int32_t value);
    static void SetData(fx::Prefs& store, const std::string& key, float value);
    // The stored text, or no value when the key does not exist (not an empty text).
    static std::optional<std::string> GetData(const fx::Prefs& store, const std::string& key);
    // The stored integer or float, or -1 when the key does not exist.
    static int32_t GetDataInt(const fx::Prefs& store, const std::string& key);
    static float GetDataFloat(const fx::Prefs& store, const std::string& key);
    static bool HasKey(const fx::Prefs& store, const std::string& key);
    static void ClearData(fx::Prefs& store, const std::string& key);
};
