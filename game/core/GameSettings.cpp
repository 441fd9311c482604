/*
 * Holds one process-wide set of settings, filled from the settings file by the first Get(app) or
 * directly by Set. Parse turns the text into a value and logs each problem instead of throwing, so
 * callers get a usable object, possibly with empty fields. Get without an App never reads the
 * file, so one of the other two has to come first.
 */
#include "game/core/GameSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace {
// An empty optional means "not read yet", which differs from settings that were read and came out
// empty.
std::optional<GameSettings>& Current() {
    static std::optional<GameSettings> s;
    return s;
}
}  // namespace

bool GameSettings::HasValidCipherKey() const {
    if (cipherKey.size() != 16) return false;
    // Both bounds are allowed: a space (0x20) and a tilde (0x7E) pass, a tab (0x09) fails. The
    // size above counts bytes, and bytes of non-ASCII UTF-8 characters fail here.
    for (unsigned char c : cipherKey)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

bool GameSettings::HasValidLeaderboardId() const {
    if (leaderboardId.size() != 18) return false;
    for (char c : leaderboardId)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

GameSettings GameSettings::Parse(const std::string& text, const std::string& where) {
    GameSettings s;
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // either, so the check below covers both cases. That early return leaves loaded false.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        fx::Log::Error("[Settings] " + where + " is not a JSON object; using empty settings");
        return s;
    }
    auto read = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        if (it == doc.end() || !it->is_string()) {
            fx::Log::Error(std::string("[Settings] ") + where + ": \"" + name + "\" is missing or not a text");
            return;
        }
        out = it->get<std::string>();
    };
    read("cipherKey", s.cipherKey);
    read("hostPackage", s.hostPackage);
    read("leaderboardId", s.leaderboardId);
    read("storeUrl", s.storeUrl);
    // A missing key was already logged by read, so an empty one is passed over here. A malformed
    // key is cleared, leaving the same empty state as no key.
    if (!s.cipherKey.empty() && !s.HasValidCipherKey()) {
        fx::Log::Error("[Settings] " + where + ": \"cipherKey\" must be 16 printable ASCII characters; the cipher is off");
        s.cipherKey.clear();
    }
    // Unlike the cipher key, a malformed identifier is kept, so a non-empty one is not proof of a
    // valid one; HasValidLeaderboardId tells.
    if (!s.leaderboardId.empty() && !s.HasValidLeaderboardId())
        fx::Log::Error("[Settings] " + where + ": \"leaderboardId\" must be 18 lowercase letters and digits");
    if (auto sim = doc.find("hostSim"); sim != doc.end()) {
        if (!sim->is_object()) {
            fx::Log::Error("[Settings] " + where + ": \"hostSim\" is not an object; its defaults stay");
        } else {
            // Each answer is optional, and a wrong type keeps the default silently: "loginAnswer"
            // has to be the text "true", not the JSON value true.
            if (auto v = sim->find("checkLoginAnswer"); v != sim->end() && v->is_string()) s.simCheckLoginAnswer = v->get<std::string>();
            if (auto v = sim->find("loginAnswer"); v != sim->end() && v->is_string()) s.simLoginAnswer = v->get<std::string>();
            if (auto v = sim->find("openLinks"); v != sim->end() && v->is_boolean()) s.simOpenLinks = v->get<bool>();
        }
    }
    s.loaded = true;
    return s;
}

const GameSettings& GameSettings::Get() {
    if (const auto& cur = Current()) return *cur;
    fx::Log::Error("[Settings] used before they were read; the settings are empty");
    // Not stored as the current settings, so a later Get(app) still reads the file.
    static const GameSettings none;
    return none;
}

const GameSettings& GameSettings::Get(fx::App& app) {
    auto& cur = Current();
    if (!cur) {
        const std::string path = app.assets().root() + kFile;
        std::string error;
        auto asset = fx::AssetSystem::LoadFile<fx::TextAsset>(path, error);
        if (!asset) {
            fx::Log::Error("[Settings] could not read " + path + ": " + error);
            // The empty settings are stored, so a failed read is logged once and not tried again
            // until Reset.
            cur = GameSettings{};
        } else {
            cur = Parse(asset->text, path);
        }
    }
    return *cur;
}

void GameSettings::Set(const GameSettings& s) { Current() = s; }
// Ends the life of the held object: references handed out by Get must not be used after this.
void GameSettings::Reset() { Current().reset(); }
