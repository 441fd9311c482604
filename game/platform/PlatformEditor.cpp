/*
 * Stands in for the host on the desktop by answering on the spot. Callbacks run inside the request
 * itself, before it returns, so a caller must have its own state ready before it asks. Empty
 * callbacks are skipped.
 */
#include "game/platform/PlatformEditor.h"

#include "engine/log/Log.h"
#include "game/platform/AdHandler.h"

void PlatformEditor::InitSdk(const PlatformArgs&, PlatformCallback callback) {
    if (callback) callback();
}

void PlatformEditor::DisplayBannerAd(const PlatformArgs&, PlatformCallback callback) {
    fx::Log::Info("bannerAd display");
    if (callback) callback();
}

void PlatformEditor::ConcealBannerAd(const PlatformArgs&, PlatformCallback callback) {
    fx::Log::Info("bannerad hide");
    if (callback) callback();
}

void PlatformEditor::DisplayInterstitialAd(const PlatformArgs&, PlatformCallback callback) {
    fx::Log::Info("----------------------------insert ad display------------------");
    if (callback) callback();
}

void PlatformEditor::DisplayRewardVideoAd(const PlatformArgs&, RewardCallback callback) {
    AdHandler* h = AdHandler::Instance;
    fx::Log::Info(std::string("reward video   ") + (h ? "False" : "True"));
    // Copied rather than moved, because the same callback is called on the next line.
    if (h) h->callback = callback;
    if (callback) callback(true, "");
}

void PlatformEditor::TrackEvent(const std::string&, const std::string& eventName) { fx::Log::Info("TrackEvent:" + eventName); }

void PlatformEditor::CheckLogin(LoginCallback callback) {
    if (callback) callback(true);
}

void PlatformEditor::Login(LoginCallback callback) {
    if (callback) callback(true);
}

void PlatformEditor::ExchangeCode(const std::string&) {
    if (AdHandler::Instance && AdHandler::Instance->exchangeCallback) {
        // The call goes through a local copy, so the handler may replace or clear exchangeCallback
        // while it runs.
        auto cb = AdHandler::Instance->exchangeCallback;
        cb("true");
    }
}
