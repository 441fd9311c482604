/*
 * Creates the managers and runs start-up as a queue of three steps: melody table, device record,
 * cloud merge. A step ends by calling its continuation, and the ready flag is set only after the
 * last one. Record() may be called before that, because it creates the manager and the record on
 * demand.
 */
#include "game/data/GameServices.h"

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/EventMgr.h"
#include "game/core/IScheduler.h"
#include "game/core/QueueUtils.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/CloudSaveManager.h"

namespace {
struct ServicesState {
    bool ready = false;
};
ServicesState& St() {
    static ServicesState s;
    return s;
}
}  // namespace

// "/x/data/" loses its trailing slash and gives "/x/cloud"; a bare "data" has no parent folder and
// gives "cloud".
std::string GameServices::DefaultCloudDir(const std::string& dataDir) {
    std::filesystem::path p(dataDir);
    while (!p.empty() && p.filename().empty()) p = p.parent_path();  // trailing '/'
    if (p.empty()) return "cloud";
    return (p.parent_path() / "cloud").string();
}

void GameServices::Start(const GameServicesConfig& config, std::function<void(int)> onReady) {
    St().ready = false;

    IScheduler::Create();
    EventMgr::Create();
    DataMgr::Create();
    UserCacheMgr::Create();
    AssetLoader::Create();

    // The bridge is made before the queue runs: the merge step reads ICloudArchive::Current once,
    // and without a bridge it finishes at once on the local record.
    if (config.desktopCloud) CloudSaveManager::CreateOnOwnNode()->RegisterCallback();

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
    // The level is read here, not earlier, because the merge may have replaced the local record
    // with the cloud copy.
    queue->callback = [onReady] {
        St().ready = true;
        if (onReady) onReady(Record()->GetLevel());
    };
    queue->asynRun(true);
}

bool GameServices::Ready() { return St().ready; }

UserData* GameServices::Record() {
    UserCacheMgr* mgr = UserCacheMgr::Instance ? UserCacheMgr::Instance : UserCacheMgr::Create();
    if (!mgr->GetUserData()) mgr->InitSaveLocalData();
    return mgr->GetUserData();
}

int GameServices::OnMainLevelWon() { return Record()->AddLevel(1); }

void GameServices::Shutdown() {
    if (CloudSaveManager::Instance) CloudSaveManager::Instance->FlushPending();
    St().ready = false;
}
