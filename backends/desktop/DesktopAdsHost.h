#pragma once
// The desktop host simulator behind `--host sim`: it serves the phone's ads host class the way a
// phone would, so that the game's phone bridge runs over the transport for real. Its state lives
// in the data folder: analytics.jsonl (one JSON line per event), leaderboard.json (scores),
// exchange_codes.json (code -> answer text, each usable once; used ones are listed in
// exchange_codes_used.json). What a phone player sees (banner, interstitial, video, leaderboard,
// vibration) it asks of a card layer through messages, and the card layer reports back with
// calls of its own host class. docs/HOST_PROTOCOL.md describes both directions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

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

    DesktopAdsHostConfig config_;
    Showing showing_ = Showing::Nothing;
};
