#pragma once
// The desktop bridge: no host behind it. Logins succeed, videos reward and codes are accepted
// at once; ads only leave a log line.
#include "game/platform/BasePlatform.h"

class PlatformEditor : public BasePlatform {
public:
    void InitSdk(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayBannerAd(const PlatformArgs& args, PlatformCallback callback) override;
    void ConcealBannerAd(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayInterstitialAd(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayRewardVideoAd(const PlatformArgs& args, RewardCallback callback) override;
    void TrackEvent(const std::string& eventKey, const std::string& eventName) override;
    void CheckLogin(LoginCallback callback) override;
    void Login(LoginCallback callback) override;
    void ExchangeCode(const std::string& code) override;
};
