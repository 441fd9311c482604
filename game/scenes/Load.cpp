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
#include "game/platform/CloudSaveManager.h"
#include "game/scenes/Main.h"

namespace {
bool g_ready = false;
}

bool Load::Ready() { return g_ready; }
void Load::Reset() { g_ready = false; }

void Load::Awake() {
    Instance = this;
    g_ready = false;
    fx::App& a = *app();
    GameSettings::Get(a);  // read once from this App's assets; the host bridges name their classes from it
    // The start-up order: every later manager may use the ones before it.
    IScheduler::Create(a);
    EventMgr::Create();
    DataMgr::Create(a);
    UserCacheMgr::Create(a);
    AssetLoader::Create(a);
    if (!CloudSaveManager::Instance) CloudSaveManager::CreateOnOwnNode(a);
    CreateUIRoot(a);
}

UIMgr* Load::CreateUIRoot(fx::App& a) {
    if (UIMgr::Instance) return UIMgr::Instance;
    fx::Scene& scene = a.scene();
    // The root of every view survives the switch to the main scene.
    fx::Node* root = scene.createNode("UIRoot");
    root->layer = 5;
    root->dontDestroyOnLoad = true;
    root->addComponent<fx::RectTransform>();
    root->addComponent<fx::Canvas>();
    root->addComponent<CanvasScreenAdapter>();
    UIMgr* mgr = scene.createNode("UIMgr", root)->addComponent<UIMgr>();
    mgr->uiRoot = root;
    UIMgr::Instance = mgr;  // callers during start-up reach it before its first frame
    return mgr;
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
