#pragma once
// The phone bridge: every operation is a static call on the host class "<host package>.AdsMgr"
// through the running App's host transport. Requests that expect an answer store their callback
// in the receiver (AdHandler) first; the host's message calls it.
#include <string>
#include <vector>

#include "engine/platform/Host.h"
#include "game/platform/BasePlatform.h"

class PlatformAndroid : public BasePlatform {
public:
    PlatformAndroid();
    // "<host package>.AdsMgr", from the settings.
    static std::string HostClass();

    void InitSdk(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayBannerAd(const PlatformArgs& args, PlatformCallback callback) override;
    void ConcealBannerAd(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayInterstitialAd(const PlatformArgs& args, PlatformCallback callback) override;
    void DisplayRewardVideoAd(const PlatformArgs& args, RewardCallback callback) override;
    void TrackEvent(const std::string& eventKey, const std::string& eventName) override;
    void Shake() override;
    void ShowRateBox(const std::string& rate) override;
    void CheckLogin(LoginCallback callback) override;
    void Login(LoginCallback callback) override;
    void SetScore(const std::string& key, int32_t score) override;
    void OpenRank(const std::string& key) override;
    void ExchangeCode(const std::string& code) override;
    void OpenUrl(const std::string& url) override;

    // The host class every call goes to, named once at construction.
    std::string javaClass;

    // The A/B group tag of a group number, empty outside 0..3.
    static std::string GroupTag(int abType);

private:
    void Call(const std::string& method, std::vector<fx::HostArg> args);
};
