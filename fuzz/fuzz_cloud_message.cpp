// Host messages to the cloud bridge while the record waits for its cloud copy. The first byte
// picks the message, the rest is its text. Whatever arrives, the sync finishes exactly once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/GameSettings.h"
#include "game/data/UserData.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostBridge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fx::App* app = [] {
        GameSettings s;
        s.hostPackage = "fuzz";
        GameSettings::Set(s);
        auto* a = new fx::App();
        CloudSaveManager::CreateOnOwnNode(*a);
        return a;
    }();
    static fx::Log::Capture quiet;
    quiet.clear();
    static const char* methods[] = {"OnCloudLoadResult", "OnCloudSaveSuccess", "OnCloudSaveError", "OnCloudDeleteResult", "OnCloudSaveStatus", "Other"};
    const std::string method = size ? methods[data[0] % 6] : "OnCloudLoadResult";
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();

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
