#pragma once
// The game's single entry to what the host provides: ads, analytics, vibration, the rating
// prompt, login, the leaderboard, exchange codes and web links. It picks the bridge once, in
// InitSdk, and adds its own rules: once-only analytics events (marks in the key-value store,
// kept when the player data is cleared), an event after every finished interstitial and every
// earned reward, the toast "No Ad" for a video without reward, and the vibration switch.
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/platform/BasePlatform.h"

class AdsMgr : public Singleton<AdsMgr> {
public:
    static const char* ClassFullName() { return "AdsMgr"; }

    // Chooses the bridge (kept for the run) and starts the host's services. A phone-like host
    // is one that serves the ads host class on the running App's transport (the phone, the web
    // page, the desktop simulator); with none the desktop bridge answers by itself.
    void InitSdk();
    void InitSdk(const PlatformArgs& args, PlatformCallback callback);
    void DisplayBannerAd(const PlatformArgs& args = {}, PlatformCallback callback = nullptr);
    void ConcealBannerAd(const PlatformArgs& args = {}, PlatformCallback callback = nullptr);
    // `callback` runs after the "insertTotal" event.
    void DisplayInterstitialAd(const PlatformArgs& args = {}, PlatformCallback callback = nullptr);
    // `callback` learns first whether the video rewarded; then "videoTotal" or the toast follows.
    void DisplayRewardVideoAd(const PlatformArgs& args, RewardCallback callback);
    void DisplayRewardVideoAd(RewardCallback callback) { DisplayRewardVideoAd({}, std::move(callback)); }
    void Shake();
    void TrackEvent(const std::string& eventKey, const std::string& eventName, bool onlyOnce = false);
    void ShowRateBox(int num);
    void CheckLogin(LoginCallback callback);
    void Login(LoginCallback callback);
    void SetScore(const std::string& key, int32_t score);
    // The board named by the leaderboard setting.
    void OpenRank();
    void ExchangeCode(const std::string& code);
    void OpenUrl(const std::string& url);

    // The key of an event's once-only mark.
    static std::string MarkKey(const std::string& eventKey, const std::string& eventName) { return eventKey + "_" + eventName; }

    std::unique_ptr<BasePlatform> _curPlatform;

private:
    BasePlatform* Bridge(const char* what);
};
