#pragma once
// What the screens and scenes ask of the host: banners, interstitials, reward videos, analytics,
// login, the leaderboard, the rating prompt, web links and exchange codes. One narrow door, so that the host behind it can be
// changed (the desktop answers at once; tests record and answer as they like).
#include <cstdint>
#include <functional>
#include <string>

namespace Ads {

using RewardCallback = std::function<void(bool reward, const std::string& error)>;
using LoginCallback = std::function<void(bool ok)>;

// The host's side of the calls. The default one answers like a desktop: logged in, every video
// rewarded, every other call logged.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void DisplayBannerAd() {}
    virtual void ConcealBannerAd() {}
    virtual void DisplayInterstitialAd(std::function<void()> callback);
    virtual void DisplayRewardVideoAd(RewardCallback callback);
    virtual void TrackEvent(const std::string& eventKey, const std::string& eventName);
    virtual void CheckLogin(LoginCallback callback);
    virtual void Login(LoginCallback callback);
    virtual void OpenRank();
    virtual void ShowRateBox(int num);
    // The player's score on the game's leaderboard.
    virtual void SetScore(int32_t score);
    virtual void ExchangeCode(const std::string& code);
    virtual void OpenUrl(const std::string& url);
};

// Replaces the backend (null: the default one again); returns the one it replaced.
Backend* Use(Backend* backend);

void DisplayBannerAd();
void ConcealBannerAd();
void DisplayInterstitialAd(std::function<void()> callback);
void DisplayRewardVideoAd(RewardCallback callback);
void TrackEvent(const std::string& eventKey, const std::string& eventName, bool onlyOnce = false);
void CheckLogin(LoginCallback callback);
void Login(LoginCallback callback);
void OpenRank();
void ShowRateBox(int num);
void SetScore(int32_t score);
void ExchangeCode(const std::string& code);
void OpenUrl(const std::string& url);

}  // namespace Ads
