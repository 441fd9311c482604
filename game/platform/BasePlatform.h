#pragma once
// The bridge between the game and its host, one operation per host service. The ads and
// analytics manager is its only caller; the phone bridge speaks to a host over the transport,
// the desktop bridge answers at once.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

// Read by no bridge; every caller passes none.
using PlatformArgs = std::any;
using PlatformCallback = std::function<void()>;
using RewardCallback = std::function<void(bool reward, const std::string& error)>;
using LoginCallback = std::function<void(bool ok)>;

class BasePlatform {
public:
    virtual ~BasePlatform() = default;
    // Any callback may be empty.
    virtual void InitSdk(const PlatformArgs& args, PlatformCallback callback) {}
    virtual void DisplayBannerAd(const PlatformArgs& args, PlatformCallback callback) {}
    virtual void ConcealBannerAd(const PlatformArgs& args, PlatformCallback callback) {}
    virtual void DisplayInterstitialAd(const PlatformArgs& args, PlatformCallback callback) {}
    virtual void DisplayRewardVideoAd(const PlatformArgs& args, RewardCallback callback) {}
    virtual void TrackEvent(const std::string& eventKey, const std::string& eventName) {}
    virtual void Shake() {}
    virtual void ShowRateBox(const std::string& rate) {}
    virtual void CheckLogin(LoginCallback callback) {}
    virtual void Login(LoginCallback callback) {}
    virtual void SetScore(const std::string& key, int32_t score) {}
    virtual void OpenRank(const std::string& key) {}
    virtual void ExchangeCode(const std::string& code) {}
    virtual void OpenUrl(const std::string& url) {}
};
