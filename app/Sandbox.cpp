#include "app/Sandbox.h"

#include <cstdio>
#include <memory>

#include "app/Bot.h"
#include "app/Demo.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/AudioMgr.h"
#include "game/data/Constants.h"
#include "game/data/GameServices.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/PuzzleComponents.h"
#include "game/puzzle/PuzzleHooks.h"
#include "game/puzzle/TouchController.h"

namespace {
constexpr double kNextLevelPause = 1.2;     // seconds between a won level and the next
constexpr double kRetryPause = 1.5;         // seconds between a lost level and its retry
constexpr double kBotLevelBound = 900.0;    // simulated seconds the bot may spend on one level
}  // namespace

struct Sandbox::Impl {
    Impl(fx::App& a, const Options& o) : app(a), options(o) {}
    fx::App& app;
    Options options;
    fx::Weak<CubeGameManager> manager;
    fx::Weak<TouchController> touch;
    std::unique_ptr<Bot> bot;
    int level = 1;
    int firstLevel = 1;
    bool ended = false;  // the first level ended (the bot's run)
    std::string result;
    int movesLeft = 0;
    int cubesLeft = 0;
    int taps = 0;
    double startTime = 0;
    double endTime = 0;
    fx::TimerHandle boundTimer;

    int cubesInPlay() const {
        int n = 0;
        if (CubeGameManager* m = manager.get())
            for (const auto& w : m->allCubes)
                if (const Cube* c = w.get(); c && !c->IsProps) ++n;
        return n;
    }
    void endRun(const std::string& how) {
        if (ended) return;
        ended = true;
        result = how;
        if (CubeGameManager* m = manager.get()) movesLeft = m->GetMovesLeft();
        cubesLeft = cubesInPlay();
        taps = bot ? bot->taps() : 0;
        endTime = app.time().time;
        boundTimer.kill();
    }
    void play(int n, bool clear) {
        level = n;
        Constants::GameState = true;
        CubeGameManager* m = manager.get();
        if (!m) return;
        fx::Log::Info("[Sandbox] level " + std::to_string(n));
        if (clear)
            m->NextLevel(n);
        else
            m->LoadLevel(n);
    }
};

Sandbox::Sandbox(fx::App& app, const Options& options) : impl_(new Impl(app, options)) {}
Sandbox::~Sandbox() {
    GameServices::Shutdown();  // a cloud upload still waiting for its slot goes out now
    impl_->bot.reset();
    Constants::GameState = false;
    delete impl_;
}

bool Sandbox::start() {
    Impl& s = *impl_;
    fx::Scene& scene = s.app.scene();
    RegisterPuzzleComponents();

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
    scene.endBatch();
    s.manager = m;
    s.touch = t;

    s.startTime = s.app.time().time;

    m->OnWin.Subscribe([this] {
        Impl& st = *impl_;
        const int won = st.level;
        fx::Log::Info("[Sandbox] level " + std::to_string(won) + " won");
        if (won == st.firstLevel) st.endRun("win");
        st.app.timers().after(kNextLevelPause, [this, won] { impl_->play(won + 1, true); }, fx::TimeKind::Real);
    });
    m->OnMovesOut.Subscribe([this] {
        Impl& st = *impl_;
        const int lost = st.level;
        fx::Log::Info("[Sandbox] level " + std::to_string(lost) + " lost: no moves left");
        if (lost == st.firstLevel) st.endRun("lose");
        st.app.timers().after(kRetryPause, [this, lost] { impl_->play(lost, true); }, fx::TimeKind::Real);
    });

    if (s.options.autoplay) {
        s.bot = std::make_unique<Bot>(s.app, *m);
        s.boundTimer = s.app.timers().after(kBotLevelBound, [this] { impl_->endRun("timeout"); }, fx::TimeKind::Game);
    }
    // Scheduler, event bus, tables, player record and the one-time cloud merge; the level to play
    // is known once the merge has finished.
    GameServicesConfig services;
    s.firstLevel = s.options.level.value_or(1);
    GameServices::Start(services, [this](int stored) {
        Impl& st = *impl_;
        st.firstLevel = st.options.level.value_or(stored < 1 ? 1 : stored);
        st.startTime = st.app.time().time;
        if (!AudioMgr::Instance) st.app.scene().createNode("AudioMgr")->addComponent<AudioMgr>();
        AudioMgr::Instance->playMusic(AudioId::Bgm);
        st.play(st.firstLevel, false);
    });
    if (!s.options.demo.empty()) OpenDemo(s.app, s.options.demo);
    return true;
}

bool Sandbox::finished() const { return impl_->ended; }

std::string Sandbox::resultJson() const {
    const Impl& s = *impl_;
    if (!s.options.autoplay) return {};
    const bool over = s.ended;
    const std::string result = over ? s.result : "timeout";
    int moves = s.movesLeft, cubes = s.cubesLeft, taps = s.taps;
    double end = s.endTime;
    if (!over) {
        if (CubeGameManager* m = s.manager.get()) moves = m->GetMovesLeft();
        cubes = s.cubesInPlay();
        taps = s.bot ? s.bot->taps() : 0;
        end = s.app.time().time;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "{\"level\":%d,\"result\":\"%s\",\"moves_left\":%d,\"cubes_left\":%d,\"taps\":%d,\"sim_seconds\":%.2f}",
                  s.firstLevel, result.c_str(), moves, cubes, taps, end - s.startTime);
    return buf;
}
