// Host messages to the cloud bridge while the record waits for its cloud copy, and to the ads
// receiver while a video, an interstitial and a login wait. The first byte picks the message
// (below 128 a cloud one, from 128 an ads one), the rest is its text. Whatever arrives, the sync
// finishes exactly once, and each ads message calls its waiting callback once at most, with a
// reward only for the exact text "true".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/data/UserData.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostBridge.h"
#include "game/platform/PlatformAndroid.h"

namespace {
// A phone host that takes every call and never answers by itself.
class SilentHost : public fx::Host {
public:
    void call(const fx::HostCall&, fx::HostTransport&) override {}
};

void AdsMessage(fx::App& app, uint8_t pick, const std::string& text) {
    static const char* methods[] = {"OnVideoReward", "OnInsert", "OnCheck", "OnLogin", "StartCheck", "OnExchange", "OnVideoreward"};
    const std::string method = methods[pick % 7];
    int videos = 0, inserts = 0, logins = 0, codes = 0;
    bool rewarded = false;
    AdsMgr& ads = *AdsMgr::Instance;
    ads.DisplayRewardVideoAd([&](bool ok, const std::string& error) {
        ++videos;
        rewarded = ok;
        if (!error.empty()) std::abort();
    });
    ads.DisplayInterstitialAd({}, [&] { ++inserts; });
    ads.CheckLogin([&](bool) { ++logins; });
    ads.Login([&](bool) { ++logins; });
    AdHandler::Instance->exchangeCallback = (pick & 8) ? std::function<void(const std::string&)>([&](const std::string& t) {
        ++codes;
        if (t != text) std::abort();
    })
                                                      : nullptr;
    HostBridge::SendMessage(AdHandler::kReceiverName, method, text);
    app.step(0.1f);
    AdHandler::Instance->HandleMessage(method, text);
    if (videos > 2 || inserts > 2 || logins > 2 || codes > 2) std::abort();
    if (videos && rewarded != (text == "true")) std::abort();
    if (method != "OnVideoReward" && videos) std::abort();
    app.step(0.1f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fx::App* app = [] {
        GameSettings s;
        s.hostPackage = "fuzz";
        GameSettings::Set(s);
        auto* a = new fx::App();
        CloudSaveManager::CreateOnOwnNode(*a);
        a->host().setHost(PlatformAndroid::HostClass(), std::make_unique<SilentHost>());
        AdHandler::CreateOnOwnNode(*a);
        AdsMgr::Create()->InitSdk();
        return a;
    }();
    static fx::Log::Capture quiet;
    quiet.clear();
    static const char* methods[] = {"OnCloudLoadResult", "OnCloudSaveSuccess", "OnCloudSaveError", "OnCloudDeleteResult", "OnCloudSaveStatus", "Other"};
    const std::string method = size ? methods[data[0] % 6] : "OnCloudLoadResult";
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
    if (size && data[0] >= 128) {
        AdsMessage(*app, data[0], text);
        return 0;
    }

    app->prefs().DeleteAll();
    int completions = 0;
    {
        UserData u(*app);
        u.GetData();
        u.TrySyncFromCloud([&] { ++completions; });
        HostBridge::SendMessage(CloudSaveManager::kReceiverName, method, text);
        app->step(0.1f);
        CloudSaveManager::Instance->HandleMessage(method, text);
        if (method != "OnCloudLoadResult" && completions != 0) std::abort();
        for (int i = 0; i < 60 && completions == 0; ++i) app->step(0.1f);  // the time-out ends it otherwise
        if (completions != 1) std::abort();
        u.AddLevel(1);  // a push after the sync
        UserRunData rec;
        std::string error;
        if (!RecordJson<UserRunData>::Read(app->prefs().GetString("UserData"), rec, error)) std::abort();
    }
    app->step(3.5f);  // lets a delayed upload go out with nothing waiting on it
    return 0;
}
