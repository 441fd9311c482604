#pragma once
// The build's settings, read once from "settings.json" under the asset root: the cipher key, the
// host's player package, the leaderboard identifier and the store page link. Values are never
// written to the log.
#include <string>

namespace fx {
class App;
}

struct GameSettings {
    std::string cipherKey;      // 16 ASCII characters
    std::string hostPackage;    // host classes are this name + ".AdsMgr" / ".CloudSaveBridge"
    std::string leaderboardId;  // 18 lowercase letters and digits
    std::string storeUrl;
    // The desktop host simulator (--host sim), from the optional "hostSim" object: its answers
    // to the login check and to a login ("true" logs in), and whether a link it is asked to
    // open also goes to xdg-open.
    std::string simCheckLoginAnswer = "true";
    std::string simLoginAnswer = "true";
    bool simOpenLinks = false;
    bool loaded = false;

    static constexpr const char* kFile = "settings.json";

    // The settings of the build, read on first use from the App's asset root.
    static const GameSettings& Get(fx::App& app);
    // The settings read or set before; none yet: an error line and empty settings.
    static const GameSettings& Get();
    // Reads a settings text; problems are logged by field name only.
    static GameSettings Parse(const std::string& text, const std::string& where);
    // Replaces the settings in use (tests, or a front end that read them itself).
    static void Set(const GameSettings& s);
    // Forgets the settings so that the next Get(app) reads the file again.
    static void Reset();
    bool HasValidCipherKey() const;
    bool HasValidLeaderboardId() const;
};
