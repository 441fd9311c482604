#include "game/scenes/Main.h"

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioMgr.h"
#include "game/core/CoreComponents.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TouchController.h"
#include "game/scenes/Load.h"
#include "game/screens/ScreenComponents.h"

namespace {

struct MainSettings {
    std::optional<int> level;
    std::function<void(Main&)> onMainReady;
};

MainSettings& Settings() {
    static MainSettings s;
    return s;
}

int StoredLevel() {
    UserCacheMgr* mgr = UserCacheMgr::Instance;
    UserData* record = mgr ? mgr->GetUserData() : nullptr;
    const int level = record ? record->GetLevel() : 1;
    return level < 1 ? 1 : level;
}

void BuildLoadScene(fx::App& app) { app.scene().createNode("Load")->addComponent<Load>(); }

void BuildMainScene(fx::App& app) {
    fx::Scene& scene = app.scene();
    // Portrait camera looking along +z at the cluster.
    fx::Node* camNode = scene.createNode("Main Camera");
    camNode->setLocalPosition({0, 0, -20});
    auto* cam = camNode->addComponent<fx::Camera>();
    cam->fieldOfView = 60.0f;

    // The cluster root under a parent that the two-finger drag slides; flying cubes go elsewhere.
    fx::Node* parent = scene.createNode("CubeParent");
    fx::Node* root = scene.createNode("CubeRoot", parent);
    fx::Node* removed = scene.createNode("RemovedArea");

    fx::Node* game = scene.createNode("GameManager");
    scene.beginBatch();  // wire the fields before the components wake up
    auto* m = game->addComponent<CubeGameManager>();
    m->cubeRoot = root;
    m->removedArea = removed;
    m->sceneCamera = cam;
    // Clusters are fitted before their first view is turned in; a wider margin keeps the turned
    // shape on a phone screen.
    m->screenMargin = 0.12f;
    auto* t = game->addComponent<TouchController>();
    t->cubeNode = root;
    t->cubeGameManager = m;
    auto* main = scene.createNode("Main")->addComponent<Main>();
    main->MainCamera = cam;
    main->gameManager = m;
    main->touch = t;
    scene.endBatch();
}

}  // namespace

void RegisterGameScenes(fx::App& app, GameFlowOptions options) {
    RegisterCoreComponents(app.components());
    RegisterPuzzleComponents(app.components());
    RegisterScreenComponents(app.components());
    Load::Reset();
    Settings().level = options.level;
    Settings().onMainReady = std::move(options.onMainReady);
    app.registerScene(Load::kSceneName, BuildLoadScene);
    app.registerScene(Main::kSceneName, BuildMainScene);
}

void FlushGameData() {
    if (CloudSaveManager::Instance) CloudSaveManager::Instance->FlushPending();
}

void Main::Start() {
    Instance = this;
    CubeGameManager* m = gameManager.get();
    if (!m) {
        fx::Log::Error("[Main] the scene has no puzzle controller");
        return;
    }
    m->OnLevelFailed.Subscribe([this](int failed) {
        // Nothing to play here: go on to the next level rather than show an empty board.
        next_ = app()->timers().after(kNextLevelPause, [this, failed] { Play(failed + 1, true); }, fx::TimeKind::Real, node());
    });

    if (!AudioMgr::Instance) app()->scene().createNode("AudioMgr")->addComponent<AudioMgr>();
    AudioMgr::Instance->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    AudioMgr::Instance->playMusic(AudioId::Bgm);

    // A level given on the command line is a level skip: stored as the player's level.
    if (Settings().level) SetPlayerLevel(*Settings().level);
    level_ = StoredLevel();
    if (Settings().onMainReady) Settings().onMainReady(*this);
    m->OnNextLevel.Subscribe([this] { level_ = StoredLevel(); });
    // The in-game screen loads the level and plays it.
    if (UIMgr* ui = UIMgr::Instance ? UIMgr::Instance : Load::CreateUIRoot(*app())) {
        ui->SetCamera(MainCamera.get());
        ui->OpenView(UIID::PanelGame, UIID::PanelHome, {});
    }
}

void Main::SetPlayerLevel(int n) {
    if (UserCacheMgr* mgr = UserCacheMgr::Instance)
        if (UserData* record = mgr->GetUserData()) record->SetLevel(n);
}

void Main::Play(int n, bool clear) {
    if (!Constants::IsDayChallenge) SetPlayerLevel(n);
    level_ = n;
    CubeGameManager* m = gameManager.get();
    if (!m) return;
    fx::Log::Info("[Main] level " + std::to_string(n));
    if (clear)
        m->NextLevel(n);
    else
        m->LoadLevel(n);
}

void Main::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    Constants::GameState = false;
}
