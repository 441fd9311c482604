#include "app/Bot.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

namespace {
constexpr double kTapInterval = 0.1;  // seconds between the bot's taps
constexpr int kFinger = 7;
}  // namespace

Bot::Bot(fx::App& app, CubeGameManager& manager) : app_(app), manager_(&manager) {
    hook_ = app_.addInputHook([this](fx::App&) { frame(); });
}

Bot::~Bot() { app_.removeInputHook(hook_); }

bool Bot::tappable(Cube* cube, fx::vec2& screen) const {
    CubeGameManager* m = manager_.get();
    fx::Camera* cam = m ? m->sceneCamera.get() : nullptr;
    if (!cam || !cube) return false;
    const fx::vec3 sp = cam->WorldToScreenPoint(cube->node()->position());
    const fx::vec2 size(app_.screenSize());
    if (sp.z <= 0 || sp.x < 2 || sp.y < 2 || sp.x > size.x - 2 || sp.y > size.y - 2) return false;
    // What a finger at that point would hit.
    auto hit = fx::Physics::Raycast(cam->ScreenPointToRay(fx::vec2(sp)), m->rayDistance, m->cubeLayer);
    if (!hit || hit->node->getComponentInParent<Cube>() != cube) return false;
    screen = fx::vec2(sp);
    return true;
}

void Bot::frame() {
    // A drag in progress goes on, one frame at a time.
    if (!script_.empty()) {
        app_.input().touches = {script_.front()};
        script_.pop_front();
        return;
    }
    CubeGameManager* m = manager_.get();
    if (paused_ || !m || !m->IsLevelReady() || m->GetMovesLeft() <= 0) return;
    const double now = app_.time().unscaledTime;
    if (now < nextActionAt_) return;
    if (tryTap()) {
        blindSince_ = -1;
        nextActionAt_ = now + kTapInterval;
        return;
    }
    if (blindSince_ < 0) blindSince_ = now;
    // Cubes flying away may be in the way for a moment; after that, turn the cluster.
    const bool flying = m->removedArea && m->removedArea->childCount() > 0;
    if (flying && now - blindSince_ < 0.6) return;
    planTurn();
    nextActionAt_ = now + 0.25;  // let the turn settle before looking again
}

bool Bot::tryTap() {
    CubeGameManager* m = manager_.get();
    for (Cube* c : m->GetCubesNotBlocked()) {
        fx::vec2 screen;
        if (!tappable(c, screen)) continue;
        ++taps_;
        m->OnCubeClick(screen);
        return true;
    }
    return false;
}

void Bot::planTurn() {
    CubeGameManager* m = manager_.get();
    fx::Camera* cam = m->sceneCamera.get();
    const auto candidates = m->GetCubesNotBlocked();
    if (!cam || candidates.empty()) return;
    ++turns_;
    // Turn the arrow of one removable cube towards the camera, so that its free line faces us;
    // a different cube each time when one turn was not enough.
    Cube* target = candidates[static_cast<size_t>(turnTarget_++) % candidates.size()];
    const fx::vec3 w = glm::normalize(target->GetWorldFlyDirection());
    const fx::vec3 toCamera = -cam->node()->forward();
    fx::vec3 axis = glm::cross(w, toCamera);
    float angle = std::acos(std::clamp(glm::dot(w, toCamera), -1.0f, 1.0f));
    if (glm::length(axis) < 1e-3f) {
        // Already facing us (or straight away): look from a little aside instead.
        axis = (turns_ % 2) ? fx::vec3(0, 1, 0) : fx::vec3(1, 0, 0);
        angle = angle < 1.0f ? 0.6f : angle;
    } else {
        axis = glm::normalize(axis);
        if (angle < 0.3f) angle += 0.5f;  // facing us but hidden: move a little further
    }
    // A one-finger drag of d pixels per frame turns the cluster by |d| * rotationSpeed * 0.01 rad
    // about (d.y, -d.x, 0) / |d|.
    const float rotationSpeed = 0.3f;
    const float totalPixels = std::max(40.0f, angle / (rotationSpeed * 0.01f));
    const int steps = std::max(4, static_cast<int>(std::ceil(totalPixels / 24.0f)));
    const fx::vec2 dir = glm::normalize(fx::vec2(-axis.y, axis.x));
    const fx::vec2 step = dir * (totalPixels / static_cast<float>(steps));
    fx::vec2 pos = fx::vec2(app_.screenSize()) * 0.5f - dir * (totalPixels * 0.5f);
    script_.push_back({kFinger, fx::TouchPhase::Began, pos, {0, 0}});
    for (int i = 0; i < steps; ++i) {
        pos += step;
        script_.push_back({kFinger, fx::TouchPhase::Moved, pos, step});
    }
    // A few very slow frames at the end, so that the release does not start a coast.
    const fx::vec2 crawl = dir * 0.02f;
    for (int i = 0; i < 5; ++i) {
        pos += crawl;
        script_.push_back({kFinger, fx::TouchPhase::Moved, pos, crawl});
    }
    script_.push_back({kFinger, fx::TouchPhase::Ended, pos, {0, 0}});
}
