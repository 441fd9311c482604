#include "game/scenes/Load.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"
#include "game/core/AssetLoader.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/IScheduler.h"
#include "game/core/QueueUtils.h"
#include "game/core/UIMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/scenes/Main.h"

namespace {
bool g_ready = false;

// The UI root lives across scene loads: the UI manager and every view sit under it.
void KeepUIRoot(fx::App& app) {
    if (UIMgr::Instance) return;
    fx::Node* root = app.scene().createNode("UIRoot");
    root->layer = 5;
    root->dontDestroyOnLoad = true;
    root->addComponent<fx::RectTransform>();
    root->addComponent<fx::Canvas>();
    root->addComponent<CanvasScreenAdapter>();
    app.scene().createNode("UIMgr", root)->addComponent<UIMgr>()->uiRoot = root;
}
}  // namespace

bool Load::Ready() { return g_ready; }
void Load::Reset() { g_ready = false; }

void Load::Awake() {
    Instance = this;
    g_ready = false;
    fx::App& a = *app();
    GameSettings::Get(a);  // read once from this App's assets; the host bridges name their classes from it
    AdHandler::CreateOnOwnNode(a);  // before any request that waits for a host answer
    // The start-up order: every later manager may use the ones before it.
    IScheduler::Create(a);
    EventMgr::Create();
    DataMgr::Create(a);
    UserCacheMgr::Create(a);
    AdsMgr::Create();
    AssetLoader::Create(a);
    if (!CloudSaveManager::Instance) CloudSaveManager::CreateOnOwnNode(a);
    KeepUIRoot(a);
    AdsMgr::Instance->InitSdk();
}

void Load::Start() {
    queueUtils = std::make_shared<QueueUtils>("Loading");
    queueUtils->Eenqueue([](QueueUtils::Continuation done) { DataMgr::Instance->preload(done); });
    queueUtils->Eenqueue([](QueueUtils::Continuation done) {
        // A record already made by an early caller is the one read from the device.
        if (!UserCacheMgr::Instance->GetUserData()) UserCacheMgr::Instance->InitSaveLocalData();
        done();
    });
    queueUtils->Eenqueue([](QueueUtils::Continuation done) {
        UserCacheMgr::Instance->GetUserData()->TrySyncFromCloud([done] {
            fx::Log::Info("[Load] 云存档同步完成");
            done();
        });
    });
    queueUtils->Eenqueue([](QueueUtils::Continuation done) {
        AdsMgr::Instance->TrackEvent("game", "Loading", false);
        AdsMgr::Instance->TrackEvent("game", "Loading2", true);
        done();
    });
    StartLoading();
}

void Load::StartLoading() {
    if (CloudSaveManager::Instance) CloudSaveManager::Instance->RegisterCallback();
    fx::App* app = this->app();
    // The queue's steps outlive this scene: the managers they use survive the switch.
    queueUtils->callback = [app] {
        g_ready = true;
        if (Load::Instance) Load::Instance->currentPercentage = 100;
        // The level to play is known only once the merge has decided.
        if (app) app->loadScene(Main::kSceneName);
    };
    queueUtils->asynRun(true);
}

void Load::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
