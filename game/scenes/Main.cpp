#include "game/scenes/Main.h"

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"
#include "game/aids/AidsComponents.h"
#include "game/aids/BombSkill.h"
#include "game/aids/HintSkill.h"
#include "game/aids/RefreshSkill.h"
#include "game/core/AudioMgr.h"
#include "game/core/CoreComponents.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TouchController.h"
#include "game/scenes/Load.h"
#include "game/screens/ScreenComponents.h"

namespace {

constexpr const char* kComboWidgetAddress = "Aids/ComboWidget.tpl";
constexpr const char* kBombEffectAddress = "Aids/BombEffect.tpl";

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
    fx::Node* effects = scene.createNode("EffectLayer");

    fx::Node* game = scene.createNode("GameManager");
    scene.beginBatch();  // wire the fields before the components wake up
    auto* m = game->addComponent<CubeGameManager>();
    m->cubeRoot = root;
    m->removedArea = removed;
    m->sceneCamera = cam;
    // Clusters are fitted before their first view is turned in; a wider margin keeps the turned
    // shape on a phone screen.
    m->screenMargin = 0.12f;
    m->effectLayer = effects;
    auto* t = game->addComponent<TouchController>();
    t->cubeNode = root;
    t->cubeGameManager = m;
    auto* main = scene.createNode("Main")->addComponent<Main>();
    main->MainCamera = cam;
    main->gameManager = m;
    main->touch = t;
    // The aids, until the in-game screen carries them.
    fx::Node* aids = scene.createNode("Aids");
    aids->addComponent<HintSkill>()->gameManager = m;
    aids->addComponent<BombSkill>()->gameManager = m;
    aids->addComponent<RefreshSkill>()->gameManager = m;
    scene.endBatch();

    // A canvas over the play field for the combo widget.
    fx::Node* ui = scene.createNode("PlayUI");
    ui->layer = 5;
    auto* rt = ui->addComponent<fx::RectTransform>();
    rt->anchorMin = fx::vec2(0.0f);
    rt->anchorMax = fx::vec2(1.0f);
    rt->sizeDelta = fx::vec2(0.0f);
    ui->addComponent<fx::Canvas>()->sortingOrder = 10;
    const std::string assetRoot = app.assets().root();
    const fx::Weak<fx::Node> wui(ui);
    app.assets().Load<fx::TemplateAsset>(
        assetRoot + kComboWidgetAddress,
        [wui](std::shared_ptr<fx::TemplateAsset> tpl) {
            if (fx::Node* parent = wui.get()) fx::Instantiate(*parent->scene(), *tpl, parent);
        },
        [assetRoot] { fx::Log::Error(std::string("[Main] 加载失败: ") + assetRoot + kComboWidgetAddress); });
    const fx::Weak<CubeGameManager> wm(m);
    app.assets().Load<fx::TemplateAsset>(
        assetRoot + kBombEffectAddress,
        [wm](std::shared_ptr<fx::TemplateAsset> tpl) {
            if (CubeGameManager* gm = wm.get()) gm->bombEffect = std::move(tpl);
        },
        [assetRoot] { fx::Log::Error(std::string("[Main] 加载失败: ") + assetRoot + kBombEffectAddress); });
}

}  // namespace

void RegisterGameScenes(fx::App& app, GameFlowOptions options) {
    RegisterCoreComponents(app.components());
    RegisterPuzzleComponents(app.components());
    RegisterAidsComponents(app.components());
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
    m->OnWin.Subscribe([this] {
        const int won = level_;
        fx::Log::Info("[Main] level " + std::to_string(won) + " won");
        next_ = app()->timers().after(kNextLevelPause, [this, won] { Play(won + 1, true); }, fx::TimeKind::Real, node());
    });
    m->OnMovesOut.Subscribe([this] {
        const int lost = level_;
        fx::Log::Info("[Main] level " + std::to_string(lost) + " lost: no moves left");
        next_ = app()->timers().after(kRetryPause, [this, lost] { Play(lost, true); }, fx::TimeKind::Real, node());
    });
    m->OnLevelFailed.Subscribe([this](int failed) {
        // Nothing to play here: go on to the next level rather than show an empty board.
        next_ = app()->timers().after(kNextLevelPause, [this, failed] { Play(failed + 1, true); }, fx::TimeKind::Real, node());
    });

    if (!AudioMgr::Instance) app()->scene().createNode("AudioMgr")->addComponent<AudioMgr>();
    AudioMgr::Instance->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    AudioMgr::Instance->playMusic(AudioId::Bgm);
    app()->timers().after(0.5, [] {
        if (AdsMgr::Instance) AdsMgr::Instance->TrackEvent("game", "Main", false);
    }, fx::TimeKind::Game, node());

    const int first = Settings().level.value_or(StoredLevel());
    level_ = first;
    if (Settings().onMainReady) Settings().onMainReady(*this);
    Play(first, false);
}

void Main::Play(int n, bool clear) {
    level_ = n;
    Constants::GameState = true;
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
