/*
 * Forwards the game's requests to the one platform bridge held in _curPlatform. Until the
 * InitSdk() without arguments has chosen it, Bridge() logs a warning and the request is dropped
 * without calling its callback. The two ad requests wrap the caller's callback so that the
 * manager's own follow-up runs when the bridge answers. Those wrappers look up AdsMgr::Instance
 * and UIMgr::Instance at that moment instead of holding a pointer, because the answer may come
 * after either has gone.
 */
#include "game/platform/AdsMgr.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/core/ICacheUtils.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/HostBridge.h"
#include "game/platform/PlatformAndroid.h"
#include "game/platform/PlatformEditor.h"

namespace {
// With no player data loaded, the switch falls back to the default of a new record, which is on.
bool VibrationOn() {
    UserData* d = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    return d ? d->GetShake() : UserRunData{}.shake;
}
}  // namespace

void AdsMgr::InitSdk() {
    // A repeated call keeps the bridge already chosen and only starts its SDK again.
    if (!_curPlatform) {
        fx::HostTransport* t = HostBridge::Transport();
        if (t && t->hostFor(PlatformAndroid::HostClass())) _curPlatform = std::make_unique<PlatformAndroid>();
        else _curPlatform = std::make_unique<PlatformEditor>();
    }
    _curPlatform->InitSdk({}, nullptr);
}

BasePlatform* AdsMgr::Bridge(const char* what) {
    if (!_curPlatform) fx::Log::Warning(std::string("[AdsMgr] ") + what + " before InitSdk; dropped");
    return _curPlatform.get();
}

// Chooses no bridge itself, so the overload without arguments must have run first.
void AdsMgr::InitSdk(const PlatformArgs& args, PlatformCallback callback) {
    if (auto* b = Bridge("InitSdk")) b->InitSdk(args, std::move(callback));
}

void AdsMgr::DisplayBannerAd(const PlatformArgs& args, PlatformCallback callback) {
    if (auto* b = Bridge("DisplayBannerAd")) b->DisplayBannerAd(args, std::move(callback));
}

void AdsMgr::ConcealBannerAd(const PlatformArgs& args, PlatformCallback callback) {
    if (auto* b = Bridge("ConcealBannerAd")) b->ConcealBannerAd(args, std::move(callback));
}

void AdsMgr::DisplayInterstitialAd(const PlatformArgs& args, PlatformCallback callback) {
    auto* b = Bridge("DisplayInterstitialAd");
    if (!b) return;
    // The `false` bypasses the once-only marks, so each finished interstitial is counted.
    b->DisplayInterstitialAd(args, [callback = std::move(callback)] {
        if (AdsMgr::Instance) AdsMgr::Instance->TrackEvent("insert", "insertTotal", false);
        if (callback) callback();
    });
}

void AdsMgr::DisplayRewardVideoAd(const PlatformArgs& args, RewardCallback callback) {
    auto* b = Bridge("DisplayRewardVideoAd");
    if (!b) return;
    if (!callback) fx::Log::Warning("[AdsMgr] DisplayRewardVideoAd without a callback");
    // The `error` text goes to the caller alone; the toast shows the same localized text whatever
    // the reason.
    b->DisplayRewardVideoAd(args, [callback = std::move(callback)](bool reward, const std::string& error) {
        if (callback) callback(reward, error);
        if (reward) {
            if (AdsMgr::Instance) AdsMgr::Instance->TrackEvent("video", "videoTotal", false);
        } else if (UIMgr::Instance) {
            UIMgr::Instance->OpenView(UIID::PanelToast, UIID::UINone, UIParams{Tr(TextId::NoAd)});
        } else {
            fx::Log::Warning("[AdsMgr] No Ad: no UI manager to show it");
        }
    });
}

void AdsMgr::Shake() {
    // Tested before Bridge(), so a player who switched vibration off causes no warning even before
    // InitSdk().
    if (!VibrationOn()) return;
    if (auto* b = Bridge("Shake")) b->Shake();
}

void AdsMgr::TrackEvent(const std::string& eventKey, const std::string& eventName, bool onlyOnce) {
    auto* b = Bridge("TrackEvent");
    // Leaving before the mark is written matters: an event dropped for lack of a bridge can still
    // be sent later.
    if (!b) return;
    if (onlyOnce) {
        // The marks live in the application's prefs. Without them a repeat could not be
        // recognised, so the event is dropped instead of sent unmarked.
        fx::App* app = fx::App::TryGet();
        if (!app) {
            fx::Log::Warning("[AdsMgr] a once-only event with no application running; dropped");
            return;
        }
        // For key "level" and name "first" the mark is "level_first"; only a stored "1" stops the
        // event, so a missing mark lets it through.
        const std::string mark = MarkKey(eventKey, eventName);
        if (ICacheUtils::GetData(app->prefs(), mark).value_or("") == "1") return;
        ICacheUtils::SetData(app->prefs(), mark, "1");
    }
    b->TrackEvent(eventKey, eventName);
}

void AdsMgr::ShowRateBox(int num) {
    // The bridge takes the number as text, so 5 is passed as "5".
    if (auto* b = Bridge("ShowRateBox")) b->ShowRateBox(std::to_string(num));
}

void AdsMgr::CheckLogin(LoginCallback callback) {
    if (auto* b = Bridge("CheckLogin")) b->CheckLogin(std::move(callback));
}

void AdsMgr::Login(LoginCallback callback) {
    if (auto* b = Bridge("Login")) b->Login(std::move(callback));
}

void AdsMgr::SetScore(const std::string& key, int32_t score) {
    if (auto* b = Bridge("SetScore")) b->SetScore(key, score);
}

void AdsMgr::OpenRank() {
    if (auto* b = Bridge("OpenRank")) b->OpenRank(GameSettings::Get().leaderboardId);
}

void AdsMgr::ExchangeCode(const std::string& code) {
    if (auto* b = Bridge("ExchangeCode")) b->ExchangeCode(code);
}

void AdsMgr::OpenUrl(const std::string& url) {
    if (auto* b = Bridge("OpenUrl")) b->OpenUrl(url);
}
