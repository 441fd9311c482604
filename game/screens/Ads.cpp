#include "game/screens/Ads.h"

#include "engine/log/Log.h"

namespace Ads {
namespace {
Backend& Default() {
    static Backend b;
    return b;
}
Backend* g_backend = nullptr;
Backend& Current() { return g_backend ? *g_backend : Default(); }
}  // namespace

void Backend::DisplayRewardVideoAd(RewardCallback callback) {
    if (callback) callback(true, "");
}
void Backend::TrackEvent(const std::string& eventKey, const std::string& eventName) {
    fx::Log::Info("[Ads] TrackEvent:" + eventName + " (" + eventKey + ")");
}
void Backend::CheckLogin(LoginCallback callback) {
    if (callback) callback(true);
}
void Backend::Login(LoginCallback callback) {
    if (callback) callback(true);
}
void Backend::OpenRank() { fx::Log::Info("[Ads] OpenRank"); }
void Backend::ExchangeCode(const std::string& code) { fx::Log::Info("[Ads] ExchangeCode " + code); }
void Backend::OpenUrl(const std::string& url) { fx::Log::Info("[Ads] OpenUrl " + url); }

Backend* Use(Backend* backend) {
    Backend* old = g_backend;
    g_backend = backend;
    return old;
}

void DisplayBannerAd() { Current().DisplayBannerAd(); }
void ConcealBannerAd() { Current().ConcealBannerAd(); }
void DisplayRewardVideoAd(RewardCallback callback) { Current().DisplayRewardVideoAd(std::move(callback)); }
// The once-only marks belong to the ads manager; until it answers here every event goes out.
void TrackEvent(const std::string& eventKey, const std::string& eventName, bool) { Current().TrackEvent(eventKey, eventName); }
void CheckLogin(LoginCallback callback) { Current().CheckLogin(std::move(callback)); }
void Login(LoginCallback callback) { Current().Login(std::move(callback)); }
void OpenRank() { Current().OpenRank(); }
void ExchangeCode(const std::string& code) { Current().ExchangeCode(code); }
void OpenUrl(const std::string& url) { Current().OpenUrl(url); }

}  // namespace Ads
