/*
 * Routes the screens' host requests to one of three answerers: a backend installed through Use,
 * else the ads manager's instance, else a built-in Backend that logs or answers at once. Mgr()
 * gives null both when a backend is installed and when no manager exists, and Current() then tells
 * those two cases apart. The choice is made afresh on every call, so a swap takes effect from the
 * next request.
 */
#include "game/screens/Ads.h"

#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/platform/AdsMgr.h"

namespace Ads {
namespace {
Backend& Default() {
    // Built on the first request that needs it and kept until the process ends, so the returned
    // reference stays valid.
    static Backend b;
    return b;
}
// Not owned: whoever installs a backend must keep it alive until another one, or null, replaces
// it.
Backend* g_backend = nullptr;
Backend& Current() { return g_backend ? *g_backend : Default(); }
}  // namespace

void Backend::DisplayInterstitialAd(std::function<void()> callback) {
    fx::Log::Info("[Ads] DisplayInterstitialAd");
    // Runs before this call returns, so a caller must have its own state ready before asking.
    if (callback) callback();
}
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
void Backend::ShowRateBox(int num) { fx::Log::Info("[Ads] ShowRateBox " + std::to_string(num)); }
void Backend::SetScore(int32_t score) { fx::Log::Info("[Ads] SetScore " + std::to_string(score)); }
void Backend::ExchangeCode(const std::string& code) { fx::Log::Info("[Ads] ExchangeCode " + code); }
void Backend::OpenUrl(const std::string& url) { fx::Log::Info("[Ads] OpenUrl " + url); }

Backend* Use(Backend* backend) {
    // Null here means the default was in use, so handing the result back to Use restores the
    // earlier state either way.
    Backend* old = g_backend;
    g_backend = backend;
    return old;
}

// A backend set by a test answers first; then the ads manager with its bridge; the default
// backend only when neither exists.
namespace {
AdsMgr* Mgr() { return g_backend ? nullptr : AdsMgr::Instance; }
}  // namespace

void DisplayBannerAd() {
    if (AdsMgr* m = Mgr()) m->DisplayBannerAd();
    else Current().DisplayBannerAd();
}
void ConcealBannerAd() {
    if (AdsMgr* m = Mgr()) m->ConcealBannerAd();
    else Current().ConcealBannerAd();
}
void DisplayInterstitialAd(std::function<void()> callback) {
    if (AdsMgr* m = Mgr()) m->DisplayInterstitialAd({}, std::move(callback));
    else Current().DisplayInterstitialAd(std::move(callback));
}
void DisplayRewardVideoAd(RewardCallback callback) {
    if (AdsMgr* m = Mgr()) m->DisplayRewardVideoAd(std::move(callback));
    else Current().DisplayRewardVideoAd(std::move(callback));
}
void TrackEvent(const std::string& eventKey, const std::string& eventName, bool onlyOnce) {
    // Only the manager is given onlyOnce; a backend has no such parameter and receives repeated
    // events each time.
    if (AdsMgr* m = Mgr()) m->TrackEvent(eventKey, eventName, onlyOnce);
    else Current().TrackEvent(eventKey, eventName);
}
void CheckLogin(LoginCallback callback) {
    if (AdsMgr* m = Mgr()) m->CheckLogin(std::move(callback));
    else Current().CheckLogin(std::move(callback));
}
void Login(LoginCallback callback) {
    if (AdsMgr* m = Mgr()) m->Login(std::move(callback));
    else Current().Login(std::move(callback));
}
void OpenRank() {
    if (AdsMgr* m = Mgr()) m->OpenRank();
    else Current().OpenRank();
}
void ShowRateBox(int num) {
    if (AdsMgr* m = Mgr()) m->ShowRateBox(num);
    else Current().ShowRateBox(num);
}
void SetScore(int32_t score) {
    // The manager also needs the leaderboard's id, taken from the settings at each call; a backend
    // gets the score alone.
    if (AdsMgr* m = Mgr()) m->SetScore(GameSettings::Get().leaderboardId, score);
    else Current().SetScore(score);
}
void ExchangeCode(const std::string& code) {
    if (AdsMgr* m = Mgr()) m->ExchangeCode(code);
    else Current().ExchangeCode(code);
}
void OpenUrl(const std::string& url) {
    if (AdsMgr* m = Mgr()) m->OpenUrl(url);
    else Current().OpenUrl(url);
}

}  // namespace Ads
