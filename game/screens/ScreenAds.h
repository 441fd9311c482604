#pragma once
// What the level screens and dialogs ask of the ads and analytics manager: banners,
// interstitials, rewarded videos, events, the rating prompt and the leaderboard. The screens
// call only these, so that tests can put a recording service in place of the host.
#include <functional>
#include <memory>
#include <string>

class IScreenAds {
public:
    virtual ~IScreenAds() = default;
    virtual void DisplayBannerAd() = 0;
    virtual void ConcealBannerAd() = 0;
    virtual void DisplayInterstitialAd(std::function<void()> callback) = 0;
    // `callback` learns whether the video ran to its reward.
    virtual void DisplayRewardVideoAd(std::function<void(bool)> callback) = 0;
    virtual void TrackEvent(const std::string& eventKey, const std::string& eventName) = 0;
    virtual void ShowRateBox(int num) = 0;
    // Reports the score on the game's leaderboard.
    virtual void SetScore(int score) = 0;
};

namespace ScreenAds {
// The service in use: the one set, else the game's ads manager.
IScreenAds& Get();
// Replaces the service (null goes back to the ads manager).
void Set(std::shared_ptr<IScreenAds> service);
}  // namespace ScreenAds
