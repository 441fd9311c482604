#pragma once
// The game's only persistent storage: the engine's preferences in the player's data folder.
// Every SetData is on disk when it returns; ClearData is on disk at once too.
#include <cstdint>
#include <optional>
#include <string>

class ICacheUtils {
public:
    static void SetData(const std::string& key, const std::string& text);
    static void SetData(const std::string& key, const char* text) { SetData(key, std::string(text ? text : "")); }
    static void SetData(const std::string& key, int32_t value);
    static void SetData(const std::string& key, float value);
    // The stored text, or no value when the key does not exist (not an empty text).
    static std::optional<std::string> GetData(const std::string& key);
    // The stored integer or float, or -1 when the key does not exist.
    static int32_t GetDataInt(const std::string& key);
    static float GetDataFloat(const std::string& key);
    static bool HasKey(const std::string& key);
    static void ClearData(const std::string& key);
};
