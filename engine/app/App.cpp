/*
 * Drives one application from construction to quit, frame by frame. Both step and stepRealTime
 * pass through frame, which advances the clocks, reads input, runs the scene and then the
 * services, after which draw hands the picture to the renderer. Work handed to post and names
 * given to loadScene wait in queues that frame empties near its end, so neither cuts into a
 * component's update. Living instances form a chain through g_app and previous_, with the newest
 * in front.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"

namespace fx {

namespace {
App* g_app = nullptr;
}

App::App(const AppConfig& config)
    : config_(config), scene_(std::make_unique<Scene>()), timers_(time_), routines_(time_), tweens_(time_), random_(config.seed), jobs_(config.jobMode, config.jobSliceSeconds), host_(std::make_unique<HostTransport>(*this)), screenSize_(config.screenSize) {
    scene_->setApp(this);
    previous_ = g_app;
    g_app = this;
    assets_.setRoot(config.assetRoot);
    // A storage object passed in wins over dataDir; with neither, the preferences are not opened
    // here.
    if (config.prefsStorage) prefs_.open(config.prefsStorage);
    else if (!config.dataDir.empty()) prefs_.open(config.dataDir + "/prefs.json");
    components_ = std::make_unique<ComponentRegistry>();
    RegisterEngineComponents(*components_);
    eventSystem_ = std::make_unique<EventSystem>(*this);
}

// The scene goes first, while every service member still exists for components that use one as
// they are destroyed. The remaining members are released after this body.
App::~App() {
    scene_->destroyAll();
    eventSystem_.reset();
    jobs_.stopAll();
    routines_.stopAll();
    tweens_.killAll();
    g_app = previous_;
}

App& App::Get() {
    if (!g_app) {
        Log::Error("[App] no application is running");
        std::abort();
    }
    return *g_app;
}

App* App::TryGet() { return g_app; }

void App::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

int App::addInputHook(std::function<void(App&)> hook) {
    inputHooks_.emplace_back(nextHookId_, std::move(hook));
    return nextHookId_++;
}

void App::removeInputHook(int id) {
    for (size_t i = 0; i < inputHooks_.size(); ++i)
        if (inputHooks_[i].first == id) {
            inputHooks_.erase(inputHooks_.begin() + static_cast<long>(i));
            return;
        }
}

void App::registerScene(const std::string& name, std::function<void(App&)> build) { sceneBuilders_[name] = std::move(build); }

void App::loadScene(const std::string& name) {
    if (!sceneBuilders_.count(name)) {
        Log::Error("[App] no scene named " + name);
        return;
    }
    // Only the name is kept, so of several valid calls in one frame the last one wins.
    pendingScene_ = name;
}

void App::step(float dt) {
    update(dt);
    draw();
}

void App::update(float dt) {
    // NaN is the one value that differs from itself, so the second test catches it.
    if (dt < 0.0f || !(dt == dt)) dt = 0.0f;
    frame(dt, dt);
}

void App::stepRealTime(float realDt) {
    if (realDt < 0.0f || !(realDt == realDt)) realDt = 0.0f;
    // A stall of 0.5 s gives the game 0.1 s while the real-time clock and the audio get the full
    // 0.5 s.
    frame(std::min(realDt, kMaxGameStep), realDt);
    draw();
}

void App::frame(float dt, float realDt) {
    time_.advance(dt, realDt);
    audio_->advance(realDt);

    input_.beginFrame();
    if (inputSource_) inputSource_->poll(input_);
    eventSystem_->holdPicture(true);
    // The size is read again on each pass, so a hook added by another hook already runs in this
    // frame.
    for (size_t i = 0; i < inputHooks_.size(); ++i) {
        auto hook = inputHooks_[i].second;  // a hook may remove itself
        if (hook) hook(*this);
    }
    eventSystem_->holdPicture(false);

    scene_->runStartAndUpdate();
    scene_->runLateUpdate();

    timers_.update();
    routines_.update();
    tweens_.update();
    assets_.update();
    jobs_.update();

    {
        // The lock covers just the swap. Callbacks run without it, so one may call post itself;
        // what it adds waits for the next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        delivering_.swap(posted_);
    }
    for (auto& fn : delivering_)
        if (fn) fn();
    delivering_.clear();

    scene_->flushDestroyed();
    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        // Cleared before the builder runs, so a loadScene made inside the builder stays pending
        // for the next frame.
        pendingScene_.clear();
        scene_->destroyNonPersistent();
        scene_->flushDestroyed();
        sceneName_ = name;
        sceneBuilders_[name](*this);
    }
}

void App::buildDrawData() {
    drawBuilder_.build(*scene_, screenSize_, drawData_);
}

void App::draw() {
    if (!renderer_) return;
    buildDrawData();
    renderer_->render(drawData_);
}

void App::setSafeInsets(const Insets& insets) {
    Insets clean = insets;
    bool bad = false;
    for (float* v : {&clean.left, &clean.bottom, &clean.right, &clean.top})
        if (!std::isfinite(*v) || *v < 0.0f) {
            *v = 0.0f;
            bad = true;
        }
    if (bad) Log::Warning("[App] safe-area insets must be finite and not negative: treated as 0");
    safeInsets_ = clean;
}

Rect App::safeRect() const {
    const vec2 screen(screenSize_);
    // On a 450 by 800 screen, a bottom inset of 20 and a top inset of 40 give y from 20 to 760.
    Rect r{vec2(safeInsets_.left, safeInsets_.bottom), screen - vec2(safeInsets_.right, safeInsets_.top)};
    // Insets wider than the screen (a stale reading during a turn) leave that axis whole.
    if (r.max.x - r.min.x < 1.0f) r.min.x = 0.0f, r.max.x = screen.x;
    if (r.max.y - r.min.y < 1.0f) r.min.y = 0.0f, r.max.y = screen.y;
    return r;
}

namespace {
void NotifyQuit(Node& n) {
    for (const auto& c : n.components()) c->OnApplicationQuit();
    for (size_t i = 0; i < n.childCount(); ++i) NotifyQuit(*n.child(i));
}
}  // namespace

void App::notifyApplicationQuit() {
    if (quitNotified_) return;
    // Set before the walk, so a component that calls back in here does not start a second one.
    quitNotified_ = true;
    for (size_t i = 0; i < scene_->rootCount(); ++i) NotifyQuit(*scene_->root(i));
}

void App::runFor(double seconds, float dt) {
    // Rounds to the nearest frame: 1 s at 1/60 comes out just under 60 in floating point, and
    // plain truncation would run 59.
    const int64_t frames = static_cast<int64_t>(seconds / dt + 0.5);
    for (int64_t i = 0; i < frames && !quit_; ++i) step(dt);
}

}  // namespace fx
