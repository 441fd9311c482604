#pragma once
// The desktop host simulator behind `--host sim`: it serves the phone's ads host class the way a
// phone would, so that the game's phone bridge runs over the transport for real. Its state lives
// in the data folder: analytics.jsonl (one JSON line per event), leaderboard.json (scores),
// exchange_codes.json (code -> answer text, each usable once; used ones are listed in
// exchange_codes_used.json). What a phone player sees (banner, interstitial, video, leaderboard,
// vibration) it asks of a card layer through messages, and the card layer reports back with
// calls of its own host class. docs/HOST_PROTOCOL.md describes both directions.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/LogText.h"
#include "engine/platform/Host.h"

// How the simulated host misbehaves when it answers the game (`--host sim:late,twice,...`): each
// answer comes late (after the screen that asked has closed and the level has moved on), twice,
// never, or with a text the game cannot have asked for. Modes combine; none is a well-behaved host.
struct HostFaults {
    bool late = false, twice = false, never = false, garbage = false;
    double lateSeconds = 12.0;  // real seconds: past an interstitial, a victory screen and the next level's start
    bool any() const { return late || twice || never || garbage; }
    // "late,twice" and the like; an unknown name gives nothing and the reason.
    static std::optional<HostFaults> Parse(const std::string& list, std::string& error);
    std::string describe() const;
};

// Inline: the command line's parser reads them in builds without the simulator.
inline std::optional<HostFaults> HostFaults::Parse(const std::string& list, std::string& error) {
    HostFaults f;
    for (size_t from = 0; from <= list.size();) {
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string mode = list.substr(from, comma - from);
        if (mode == "late") f.late = true;
        else if (mode == "twice") f.twice = true;
        else if (mode == "never") f.never = true;
        else if (mode == "garbage") f.garbage = true;
        else return error = "host fault modes are late, twice, never and garbage, got '" + fx::LogSafeText(mode, 40) + "'", std::nullopt;
        from = comma + 1;
    }
    return f;
}

inline std::string HostFaults::describe() const {
    std::string out;
    for (auto [on, name] : {std::pair{late, "late"}, std::pair{twice, "twice"}, std::pair{never, "never"}, std::pair{garbage, "garbage"}})
        if (on) out += (out.empty() ? "" : ",") + std::string(name);
    return out.empty() ? "none" : out;
}

struct DesktopAdsHostConfig {
    std::string dataDir;
    std::string adsReceiver;    // where the phone's answers go ("OnVideoReward", ...)
    std::string cardsReceiver;  // the card layer that draws the host's screens
    std::string cardsClass;     // the host class the card layer calls to report back
    // The answers to "CheckLogin" and "Login" ("true" logs in; anything else does not).
    std::string checkLoginAnswer = "true";
    std::string loginAnswer = "true";
    bool openLinks = false;        // "OpenUrl" also runs xdg-open
    double insertCloseAfter = 2.0;  // seconds before the interstitial can be closed
    double videoSeconds = 5.0;      // length of the reward video
    HostFaults faults;
};

class DesktopAdsHost : public fx::Host {
public:
    explicit DesktopAdsHost(DesktopAdsHostConfig config);
    void call(const fx::HostCall& call, fx::HostTransport& transport) override;

    struct Score {
        std::string key;
        int32_t score = 0;
    };
    // The board, best first (at most kBoardSize per key); empty when the file is missing or unreadable.
    std::vector<Score> ReadBoard() const;

    std::string AnalyticsPath() const { return config_.dataDir + "/analytics.jsonl"; }
    std::string BoardPath() const { return config_.dataDir + "/leaderboard.json"; }
    std::string CodesPath() const { return config_.dataDir + "/exchange_codes.json"; }
    std::string UsedCodesPath() const { return config_.dataDir + "/exchange_codes_used.json"; }

    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr size_t kBoardSize = 10;

    // The answer to an exchange code, "false" when unknown or used; a good code is marked used.
    std::string Exchange(const std::string& code);

private:
    enum class Showing { Nothing, Insert, Video };
    void ShowCard(fx::HostTransport& t, Showing what);
    void CardDone(const fx::HostCall& call, fx::HostTransport& t);
    void Track(const fx::HostCall& call);
    void SetScore(const std::string& key, int32_t score);
    void OpenUrl(const std::string& url);
    // Every answer to the game goes out here, bent by the fault modes.
    void Answer(fx::HostTransport& t, const std::string& method, const std::string& text);
    std::string Garbage();

    DesktopAdsHostConfig config_;
    Showing showing_ = Showing::Nothing;
    size_t garbageNext_ = 0;
};
