/*
 * Turns each platform operation into a static host call on javaClass, all through Call and
 * HostBridge. Ad and login requests with an answer first put their callback into a slot of
 * AdHandler and then make the call, so the answer finds it in place. Each slot holds one callback,
 * so a newer request of the same kind replaces the older one's. The remaining calls expect nothing
 * back here.
 */
#include "game/platform/PlatformAndroid.h"

#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdHandler.h"
#include "game/platform/HostBridge.h"

namespace {
// The receiver must exist before a request stores its callback; without one the answer is lost.
AdHandler* Receiver(const char* what) {
    // A missing receiver only costs the callback: the callers skip storing it but still send the
    // request.
    if (!AdHandler::Instance) fx::Log::Warning(std::string("[AdsMgr] no receiver for the answer to ") + what);
    return AdHandler::Instance;
}

int AbType() {
    UserData* d = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    // Without loaded user data the group is the default of a fresh UserRunData.
    return d ? d->GetAbType() : UserRunData{}.abType;
}
}  // namespace

// The class name is read from the settings once, so a later change of hostPackage does not reach
// this object.
PlatformAndroid::PlatformAndroid() : javaClass(HostClass()) {}

std::string PlatformAndroid::HostClass() { return GameSettings::Get().hostPackage + ".AdsMgr"; }

std::string PlatformAndroid::GroupTag(int abType) {
    static const char* tags[] = {"userA", "userB", "userC", "userD"};
    return abType >= 0 && abType <= 3 ? tags[abType] : "";
}

void PlatformAndroid::Call(const std::string& method, std::vector<fx::HostArg> args) { HostBridge::CallStatic(javaClass, method, std::move(args)); }

void PlatformAndroid::InitSdk(const PlatformArgs&, PlatformCallback) { Call("InitSdk", {std::string()}); }

void PlatformAndroid::DisplayBannerAd(const PlatformArgs&, PlatformCallback callback) {
    Call("ShowBanner", {std::string()});
    // Runs as soon as the call has been handed over; it does not wait for the host to show the
    // banner.
    if (callback) callback();
}

void PlatformAndroid::ConcealBannerAd(const PlatformArgs&, PlatformCallback) { Call("HideBanner", {std::string()}); }

void PlatformAndroid::DisplayInterstitialAd(const PlatformArgs&, PlatformCallback callback) {
    if (AdHandler* h = Receiver("ShowInsert")) h->insertCallback = std::move(callback);
    Call("ShowInsert", {std::string()});
}

void PlatformAndroid::DisplayRewardVideoAd(const PlatformArgs&, RewardCallback callback) {
    if (AdHandler* h = Receiver("ShowRewardVideo")) h->callback = std::move(callback);
    Call("ShowRewardVideo", {std::string()});
}

void PlatformAndroid::TrackEvent(const std::string& eventKey, const std::string& eventName) {
    const std::string group = GroupTag(AbType());
    // A group outside 0..3 sends no event at all. Group 2 with the name "start" sends "userC", the
    // key, and the game version followed by "_start".
    if (group.empty()) return;
    Call("TrackEvent", {group, eventKey, Constants::gameVersion + "_" + eventName});
}

void PlatformAndroid::Shake() { Call("Shake", {std::string()}); }

void PlatformAndroid::ShowRateBox(const std::string& rate) { Call("ShowRateBox", {rate}); }

void PlatformAndroid::CheckLogin(LoginCallback callback) {
    if (AdHandler* h = Receiver("CheckLogin")) h->CheckLoginCallback = std::move(callback);
    Call("CheckLogin", {std::string()});
}

void PlatformAndroid::Login(LoginCallback callback) {
    if (AdHandler* h = Receiver("Login")) h->LoginCallback = std::move(callback);
    Call("Login", {std::string()});
}

void PlatformAndroid::SetScore(const std::string& key, int32_t score) { Call("SetScore", {key, score}); }

// The host knows its own board: the key stays here.
void PlatformAndroid::OpenRank(const std::string&) { Call("OpenRank", {std::string()}); }

void PlatformAndroid::ExchangeCode(const std::string& code) { Call("ExchangeCode", {code}); }

void PlatformAndroid::OpenUrl(const std::string& url) { Call("OpenUrl", {url}); }
