#pragma once
// A headless app with a data folder, the event bus, a scripted host behind the bridge and a
// fixed local clock, for the player-data tests.
#include <ctime>
#include <memory>
#include <string>

#include "TestApp.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/TimeUtils.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostBridge.h"
#include "ScriptedHost.h"

namespace fxtest {

// A local time point.
inline TimeUtils::Clock::time_point LocalTime(int y, int mo, int d, int h = 12, int mi = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_isdst = -1;
    return TimeUtils::Clock::from_time_t(std::mktime(&tm));
}

inline GameSettings TestSettings() {
    GameSettings s;
    s.cipherKey = "0123456789abcdef";
    s.hostPackage = "test.player";
    s.leaderboardId = "abcdefghijklmnopqr";
    s.storeUrl = "https://example.invalid/store";
    s.loaded = true;
    return s;
}

class PlayerWorld {
public:
    explicit PlayerWorld(bool withCloud = true, std::string dataDir = "") : withCloud_(withCloud) {
        cfg.dataDir = dataDir.empty() ? dir.str() + "/data" : dataDir;
        GameSettings::Set(TestSettings());
        TimeUtils::SetClock([this] { return now; });
        open();
    }
    ~PlayerWorld() {
        close();
        TimeUtils::SetClock(nullptr);
        GameSettings::Reset();
    }
    // Ends the app and starts a new one on the same data folder (a restart).
    void restart() {
        close();
        open();
    }
    TestApp& t() { return *app_; }
    fx::App& app() { return app_->app(); }
    std::string stored() const { return prefsStore().GetString("UserData", "<none>"); }
    // Reads the preferences file as a fresh process would.
    fx::Prefs prefsStore() const {
        fx::Prefs p;
        p.open(cfg.dataDir + "/prefs.json");
        return p;
    }

    TempDir dir;
    fx::AppConfig cfg;
    ScriptedHost host;
    TimeUtils::Clock::time_point now = LocalTime(2025, 3, 10, 12, 0);

private:
    void open() {
        app_ = std::make_unique<TestApp>(cfg);
        host.attach(app_->app().host());  // each app has its own transport
        EventMgr::Create();
        if (withCloud_) CloudSaveManager::CreateOnOwnNode(app_->app());
    }
    void close() {
        app_.reset();
        EventMgr::Terminate();
    }
    bool withCloud_;
    std::unique_ptr<TestApp> app_;
};

}  // namespace fxtest
