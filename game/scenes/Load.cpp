#include "game/scenes/Load.h"

#include "engine/app/App.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetLoader.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/core/IButton.h"
#include "game/core/IScheduler.h"
#include "game/core/QueueUtils.h"
#include "game/core/UIMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/scenes/Main.h"
#include "game/screens/Ads.h"

namespace {
bool g_ready = false;

// The UI root lives across scene loads: the UI manager, the loading cover and every view sit
// under it.
fx::Node* KeepUIRoot(fx::App& app) {
    if (UIMgr::Instance) return UIMgr::Instance->uiRoot.get();
    fx::Node* root = app.scene().createNode("UIRoot");
    root->layer = 5;
    root->dontDestroyOnLoad = true;
    root->addComponent<fx::RectTransform>();
    root->addComponent<fx::Canvas>();
    root->addComponent<CanvasScreenAdapter>();
    app.scene().createNode("UIMgr", root)->addComponent<UIMgr>()->uiRoot = root;
    return root;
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
    uiRoot = KeepUIRoot(a);
    BuildCover();
    AdsMgr::Instance->InitSdk();
}

// Built at once from its file, so that the first frame already shows it.
void Load::BuildCover() {
    UIMgr* mgr = uiRoot ? uiRoot->getComponentInChildren<UIMgr>() : nullptr;
    if (!mgr || mgr->uiLoading) return;
    fx::App& a = *app();
    std::string error;
    auto tpl = fx::AssetSystem::LoadFile<fx::TemplateAsset>(a.assets().root() + kCoverAddress, error);
    if (!tpl) {
        fx::Log::Warning(std::string("[Load] no loading cover: ") + kCoverAddress + ": " + error);
        return;
    }
    fx::Scene& scene = a.scene();
    scene.beginBatch();
    fx::Node* cover = fx::Instantiate(scene, *tpl, uiRoot.get());
    scene.endBatch();
    cover->name = "UILoading";
    mgr->uiLoading = cover;
    if (fx::Node* n = cover->find("LoadNode/Percent")) loadingText = n->getComponent<fx::Text>();
    if (fx::Node* n = cover->find("LoadNode/Bar/Fill")) progressFill = n->getComponent<fx::Image>();
    if (fx::Node* n = cover->find("BtnLogin")) btnLogin = n->getComponent<IButton>();
    loadNode = cover->find("LoadNode");
    ShowPercentage();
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
        // The in-game screen is served from memory when the first level starts.
        if (AssetLoader::Instance)
            AssetLoader::Instance->LoadTemplate(IGameBundle::Interface, "/PanelGame.tpl", [done](std::shared_ptr<fx::TemplateAsset>) { done(); }, done);
        else
            done();
    });
    queueUtils->Eenqueue([](QueueUtils::Continuation done) {
        Ads::TrackEvent("game", "Loading", false);
        Ads::TrackEvent("game", "Loading2", true);
        done();
    });
    queueUtils->callback = [] { g_ready = true; };

    fx::Weak<Load> self(this);
    auto heard = std::make_shared<bool>(false);
    Ads::CheckLogin([self, heard](bool ok) {
        Load* l = self.get();
        if (!l) return;
        *heard = true;
        if (ok) l->StartLoading();
        else l->ShowLogin();
    });
    WaitForAnswer("the login check", heard);
}

void Load::WaitForAnswer(const char* what, std::shared_ptr<bool> heard) {
    fx::Weak<Load> self(this);
    app()->timers().after(kLoginWait, [self, heard, what] {
        Load* l = self.get();
        if (!l || l->started_ || *heard) return;
        fx::Log::Warning(std::string("[Load] no answer from the host to ") + what + "; starting without it");
        l->StartLoading();
    }, fx::TimeKind::Real, node());
}

void Load::ShowLogin() {
    if (started_ || loginShown_) return;
    if (fx::Node* n = loadNode.get()) n->setActive(false);
    IButton* b = btnLogin.get();
    if (!b) {
        fx::Log::Error("[Load] not logged in and no login button");
        return;
    }
    loginShown_ = true;
    b->node()->setActive(true);
    fx::Weak<Load> self(this);
    b->AddEvent(IButton::Handler([self](fx::Node*) {
        Load* l = self.get();
        if (!l || l->started_) return;
        auto heard = std::make_shared<bool>(false);
        Ads::Login([self, heard](bool yes) {
            *heard = true;
            if (Load* again = self.get(); again && yes) again->StartLoading();
        });
        l->WaitForAnswer("the login", heard);
    }));
}

void Load::StartLoading() {
    if (started_) return;
    started_ = true;
    if (CloudSaveManager::Instance) CloudSaveManager::Instance->RegisterCallback();
    fx::App* a = app();
    const float from = static_cast<float>(currentPercentage);
    progress_ = fx::tw::Value(a->tweens(), from, 100.0f, kProgressSeconds, [this](float v) {
        currentPercentage = static_cast<int>(v);
        ShowPercentage();
    });
    // The count alone decides when the main scene starts; the queue's steps outlive this scene,
    // since the managers they use survive the switch.
    // Real time: the page's first frames are slow, and the count must not stretch with them.
    progress_.SetEase(fx::Ease::Linear).SetUpdate(fx::TimeKind::Real).SetLink(node()).OnComplete([this, a] {
        currentPercentage = 100;
        ShowPercentage();
        a->loadScene(Main::kSceneName);
    });
    if (IButton* b = btnLogin.get()) b->node()->setActive(false);
    if (fx::Node* n = loadNode.get()) n->setActive(true);
    queueUtils->asynRun(true);
}

void Load::ShowPercentage() {
    if (fx::Text* t = loadingText.get()) t->text = std::to_string(currentPercentage) + "%";
    if (fx::Image* f = progressFill.get()) f->fillAmount = static_cast<float>(currentPercentage) / 100.0f;
}

void Load::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
