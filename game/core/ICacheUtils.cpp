/*
 * Forwards each call to the preferences store passed in and keeps no state of its own. The readers
 * test for the key first, so a missing key gets a fixed answer.
 */
#include "game/core/ICacheUtils.h"

#include "engine/prefs/Prefs.h"

void ICacheUtils::SetData(fx::Prefs& store, const std::string& key, const std::string& text) { store.SetString(key, text); }
void ICacheUtils::SetData(fx::Prefs& store, const std::string& key, int32_t value) { store.SetInt(key, value); }
void ICacheUtils::SetData(fx::Prefs& store, const std::string& key, float value) { store.SetFloat(key, value); }
std::optional<std::string> ICacheUtils::GetData(const fx::Prefs& store, const std::string& key) {
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key, "");
}
// A stored -1 looks the same as a missing key; callers that must tell them apart ask HasKey. This
// applies to the float below as well.
int32_t ICacheUtils::GetDataInt(const fx::Prefs& store, const std::string& key) { return store.HasKey(key) ? store.GetInt(key, -1) : -1; }
float ICacheUtils::GetDataFloat(const fx::Prefs& store, const std::string& key) { return store.HasKey(key) ? store.GetFloat(key, -1.0f) : -1.0f; }
bool ICacheUtils::HasKey(const fx::Prefs& store, const std::string& key) { return store.HasKey(key); }
void ICacheUtils::ClearData(fx::Prefs& store, const std::string& key) { store.DeleteKey(key); }
