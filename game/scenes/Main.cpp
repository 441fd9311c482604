#include "game/scenes/Main.h"

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/aids/AidsComponents.h"
#include "game/core/AudioMgr.h"
#include "game/core/CoreComponents.h"
#include "game/core/IScheduler.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/HomePreviewManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/TouchController.h"
#include "game/scenes/Load.h"
#include "game/screens/Ads.h"
#include "game/screens/BackHandler.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ScreenUtils.h"

namespace {

constexpr const char* kBombEffectAddress = "Aids/BombEffect.tpl";

struct MainSettings {
    std::optional<int> level;
    std::function<void(Main&)> onMainReady;
};

MainSettings& Settings() {
    static MainSettings s;
    return s;
}

UserData* Record() { return UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr; }

int StoredLevel() {
    UserData* record = Record();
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
    fx::Node* preview = scene.createNode("PreviewRoot");

    fx::Node* game = scene.createNode("GameManager");
    scene.beginBatch();  // wire the fields before the components wake up
    auto* m = game->addComponent<CubeGameManager>();
    m->cubeRoot = root;
    m->removedArea = removed;
    m->sceneCamera = cam;
    // The fit measures the turned cluster between the screen's bars: a small margin is enough.
    m->screenMargin = 0.04f;
    m->effectLayer = effects;
    auto* t = game->addComponent<TouchController>();
    t->cubeNode = root;
    t->cubeGameManager = m;
    auto* home = scene.createNode("HomePreviewManager")->addComponent<HomePreviewManager>();
    home->previewRoot = preview;
    home->previewCamera = cam;
    auto* main = scene.createNode("Main")->addComponent<Main>();
    main->MainCamera = cam;
    main->gameManager = m;
    main->touch = t;
    scene.createNode("Back")->addComponent<BackHandler>();
    scene.endBatch();

    const std::string assetRoot = app.assets().root();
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
    fx::App& a = *app();
    if (UIMgr::Instance) UIMgr::Instance->SetCamera(MainCamera.get());
    a.time().targetFrameRate = 60;
    Instance = this;
    if (!AudioMgr::Instance) a.scene().createNode("AudioMgr")->addComponent<AudioMgr>();
    AudioMgr::Instance->SetSoundSwitches(UserCacheMgr::SoundSwitches());
    // A developer's level skip, as the settings' one: stored, then played at once.
    if (Settings().level)
        if (UserData* record = Record()) record->SetLevel(*Settings().level);
    level_ = Settings().level.value_or(StoredLevel());
    if (Settings().onMainReady) Settings().onMainReady(*this);
    if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelTop, UIID::UINone);
    fx::Weak<Main> self(this);
    if (IScheduler::Instance)
        IScheduler::Instance->ScheduleOnce(Action([self] {
                                               if (Main* m = self.get()) m->DelayedStart();
                                           }),
                                           kScreenDelay);
}

void Main::DelayedStart() {
    fx::Weak<Main> self(this);
    Action hide([self] {
        if (Main* m = self.get()) m->HideLoading();
    });
    const int level = Settings().level.value_or(StoredLevel());
    if (level == 1 || Settings().level) {
        IScheduler::Instance->ScheduleOnce(Action([self] {
                                               if (Main* m = self.get()) m->OpenGame();
                                           }),
                                           kScreenDelay);
    } else {
        if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelHome, UIID::UINone, {hide});
        IScheduler::Instance->ScheduleOnce(Action([level] {
                                               if (HomePreviewManager::Instance) HomePreviewManager::Instance->ShowPreview(level, [] {});
                                           }),
                                           kScreenDelay);
    }
    if (AudioMgr::Instance) AudioMgr::Instance->playMusic(AudioId::Bgm);
    Ads::TrackEvent("game", "Main", false);
}

void Main::OpenGame() {
    CubeGameManager* m = gameManager.get();
    if (m && !skipsFailed_) {
        skipsFailed_ = true;
        m->OnLevelFailed.Subscribe([this](int failed) {
            // Nothing to play here: go on to the next level rather than show an empty board.
            next_ = app()->timers().after(kNextLevelPause, [this, failed] { Play(failed + 1, true); }, fx::TimeKind::Real, node());
        });
        // A level that could not be fetched is not broken: it stays the player's level, and the
        // same level is asked for again once the wait is over.
        m->OnLevelUnreachable.Subscribe([this](int failed) {
            unreachable_ = failed;
            if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelToast, UIID::UINone, {Tr(TextId::NoNetwork)});
            app()->timers().kill(retry_);
            retry_ = app()->timers().after(retryWait_, [this] { RetryLevel(); }, fx::TimeKind::Real, node());
            retryWait_ = std::min(retryWait_ * 2.0, kRetryLongest);
        });
        m->OnLevelReady.Subscribe([this] { retryWait_ = kRetryFirst; });
    }
    // The in-game screen loads the level and plays it.
    if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelGame, UIID::PanelHome);
}

void Main::HideLoading() { Screens::HideLoadingCover(); }

const char* Main::TimeEventFor(int secondTaken) {
    switch (secondTaken) {
        case 179: return "time_3";
        case 299: return "time_5";
        case 419: return "time_7";
        case 539: return "time_9";
        case 899: return "time_15";
        case 1799: return "time_30";
        case 3599: return "time_60";
        default: return nullptr;
    }
}

void Main::Update() {
    timer += app()->time().deltaTime;
    // One second a frame at most: a long frame's surplus is counted on the next frames.
    if (timer < 1.0) return;
    timer -= 1.0;
    const int taken = seconds++;
    if (const char* name = TimeEventFor(taken)) Ads::TrackEvent("time", name, false);
}

void Main::Play(int n, bool clear) {
    // Played as the player's level, so that the in-game screen shows it and a win moves on from it.
    if (!Constants::IsDayChallenge)
        if (UserData* record = Record()) record->SetLevel(n);
    level_ = n;
    CubeGameManager* m = gameManager.get();
    if (!m) return;
    fx::Log::Info("[Main] level " + std::to_string(n));
    if (clear)
        m->NextLevel(n);
    else
        m->LoadLevel(n);
}

void Main::RetryLevel() {
    const int level = unreachable_;
    CubeGameManager* m = gameManager.get();
    if (!level || !m) return;
    // Only while that level is still the one on the board: the player may have gone home, and a
    // newer load may have started meanwhile.
    if (m->LoadingLevel() != level || m->IsLevelReady() || !UIMgr::Instance || !UIMgr::Instance->GetViewById(UIID::PanelGame)) {
        unreachable_ = 0;
        app()->timers().kill(retry_);
        return;
    }
    // The failed load is still winding down (the network came back within its frame): the wait's
    // timer asks again.
    if (m->IsLoading()) return;
    unreachable_ = 0;
    app()->timers().kill(retry_);
    fx::Log::Info("[Main] level " + std::to_string(level) + " again");
    m->NextLevel(level);
}

void Main::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    Constants::GameState = false;
}
