/*
 * Gives callers the ads service in use: the one passed to Set, or else a stand-by that only writes
 * requests to the log. Both sit behind IScreenAds, so callers don't see which one answers.
 */
#include "game/screens/ScreenAds.h"

#include "engine/log/Log.h"

namespace {

// Until a host serves ads, every request is logged and a video never rewards.
class LoggedAds : public IScreenAds {
public:
    void DisplayBannerAd() override { fx::Log::Info("[ScreenAds] banner shown"); }
    void ConcealBannerAd() override { fx::Log::Info("[ScreenAds] banner hidden"); }
    void DisplayInterstitialAd(std::function<void()> callback) override {
        fx::Log::Info("[ScreenAds] interstitial");
        // Called even though no ad was shown, so that a caller waiting for the ad to end can go
        // on.
        if (callback) callback();
    }
    void DisplayRewardVideoAd(std::function<void(bool)> callback) override {
        fx::Log::Info("[ScreenAds] reward video: no host, no reward");
        // The refusal is reported at once, before this function returns.
        if (callback) callback(false);
    }
    void TrackEvent(const std::string& eventKey, const std::string& eventName) override {
        fx::Log::Info("[ScreenAds] event " + eventKey + " " + eventName);
    }
    void ShowRateBox(int num) override { fx::Log::Info("[ScreenAds] rate box " + std::to_string(num)); }
    void SetScore(int score) override { fx::Log::Info("[ScreenAds] leaderboard score " + std::to_string(score)); }
};

std::shared_ptr<IScreenAds>& Override() {
    // Created on first use, so Set and Get work even during the start-up of other static objects.
    static std::shared_ptr<IScreenAds> s;
    return s;
}

}  // namespace

IScreenAds& ScreenAds::Get() {
    // Looked up on each call, so a change through Set takes effect at the next Get. A reference
    // from an earlier Get should not be kept across Set, which may release the service behind it.
    if (Override()) return *Override();
    static LoggedAds fallback;
    return fallback;
}

void ScreenAds::Set(std::shared_ptr<IScreenAds> service) { Override() = std::move(service); }
