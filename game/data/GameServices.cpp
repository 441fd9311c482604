#include "game/data/GameServices.h"

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/IScheduler.h"
#include "game/core/QueueUtils.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/DesktopCloudHost.h"
#include "game/platform/HostBridge.h"

namespace {
struct ServicesState {
    std::unique_ptr<DesktopCloudHost> host;
    std::string hostClass;
    bool ready = false;
};
ServicesState& St() {
    static ServicesState s;
    return s;
}
}  // namespace

std::string GameServices::DefaultCloudDir(const std::string& dataDir) {
    std::filesystem::path p(dataDir);
    while (!p.empty() && p.filename().empty()) p = p.parent_path();  // trailing '/'
    if (p.empty()) return "cloud";
    return (p.parent_path() / "cloud").string();
}

void GameServices::Start(const GameServicesConfig& config, std::function<void(int)> onReady) {
    fx::App& app = fx::App::Get();
    St().ready = false;
    GameSettings::Get(app);  // read once from this App's assets; the host bridges name their classes from it

    IScheduler::Create(app);
    EventMgr::Create();
    DataMgr::Create(app);
    UserCacheMgr::Create(app);
    AssetLoader::Create(app);

    if (config.desktopCloud) {
        CloudSaveManager* cloud = CloudSaveManager::CreateOnOwnNode();
        std::string dir = config.cloudDir;
        if (dir.empty() && !app.config().dataDir.empty()) dir = DefaultCloudDir(app.config().dataDir);
        if (dir.empty()) {
            fx::Log::Warning("[GameServices] no data folder and no cloud folder: the record stays on the device");
        } else {
            if (!St().hostClass.empty()) HostBridge::SetHost(St().hostClass, nullptr);
            St().host = std::make_unique<DesktopCloudHost>(dir, CloudSaveManager::kReceiverName);
            St().hostClass = cloud->ijavaBridge;
            HostBridge::SetHost(St().hostClass, St().host.get());
        }
        cloud->RegisterCallback();
    }

    auto queue = std::make_shared<QueueUtils>("Loading");
    queue->Eenqueue([](QueueUtils::Continuation done) { DataMgr::Instance->preload(done); });
    queue->Eenqueue([](QueueUtils::Continuation done) {
        // A record already made by an early Record() call is the one read from the device.
        if (!UserCacheMgr::Instance->GetUserData()) UserCacheMgr::Instance->InitSaveLocalData();
        done();
    });
    queue->Eenqueue([](QueueUtils::Continuation done) {
        UserCacheMgr::Instance->GetUserData()->TrySyncFromCloud([done] {
            fx::Log::Info("[Load] 云存档同步完成");
            done();
        });
    });
    queue->callback = [onReady] {
        St().ready = true;
        if (onReady) onReady(Record()->GetLevel());
    };
    queue->asynRun(true);
}

bool GameServices::Ready() { return St().ready; }

UserData* GameServices::Record() {
    UserCacheMgr* mgr = UserCacheMgr::Instance ? UserCacheMgr::Instance : UserCacheMgr::Create(fx::App::Get());
    if (!mgr->GetUserData()) mgr->InitSaveLocalData();
    return mgr->GetUserData();
}

int GameServices::OnMainLevelWon() { return Record()->AddLevel(1); }

void GameServices::Shutdown() {
    if (CloudSaveManager::Instance) CloudSaveManager::Instance->FlushPending();
    if (!St().hostClass.empty()) HostBridge::SetHost(St().hostClass, nullptr);
    St().host.reset();
    St().hostClass.clear();
    St().ready = false;
}
