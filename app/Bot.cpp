#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "game/aids/HintSkill.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "game/core/IButton.h"
#include "game/core/UIMgr.h"
#include "game/platform/HostSimCards.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/screens/PanelDefeat.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelRateBox.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelVictory.h"

namespace {
constexpr double kTapInterval = 0.1;  // seconds between the bot's taps
constexpr int kFinger = 7;
constexpr int kTurnsBeforeHint = 3;
std::uint32_t Bits(float v) {
    std::uint32_t u;  // no std::bit_cast in the web build's library
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// The exact bits of each value: two builds that play apart can be compared line by line.
void AppendBits(std::string& out, const float* v, int n) {
    char buf[12];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, " %08x", static_cast<unsigned>(Bits(v[i])));
        out += buf;
    }
}
}  // namespace

Bot::Bot(fx::App& app, CubeGameManager& manager) : app_(app), manager_(&manager) {
    hook_ = app_.addInputHook([this](fx::App&) {
        ++frames_;
        frame();
        if (tracing_) trace();
    });
    tracing_ = fx::Log::Prints(fx::LogLevel::Debug);
    // One revive per level: a new load starts the count again.
    levelSub_ = manager.OnLevelLoaded.Subscribe([this](int) { revivesThisLevel_ = 0; });
}

Bot::~Bot() {
    app_.removeInputHook(hook_);
    if (CubeGameManager* m = manager_.get()) m->OnLevelLoaded.Unsubscribe(levelSub_);
}

bool Bot::press(IButton* button) {
    if (!button || !button->isActiveAndEnabled() || !button->node()->activeInHierarchy()) return false;
    const auto* rt = button->getComponent<fx::RectTransform>();
    const fx::Canvas* canvas = fx::Canvas::Of(button->node());
    if (!rt || !canvas) return false;
    const fx::vec2 at = rt->worldRect().center() * canvas->scaleFactor();
    const fx::vec2 size(app_.screenSize());
    if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y) return false;
    fx::Graphic* top = app_.eventSystem().RaycastTop(at);
    if (!top || fx::EventSystem::HandlerFor(top->node()) != button) return false;  // covered, or not drawn
    button->OnPointerClick(fx::PointerEvent{kFinger, at, {0, 0}});
    return true;
}

bool Bot::screens(double now) {
    UIMgr* ui = UIMgr::Instance;
    if (!ui) return false;
    PanelVictory* win = ui->GetView<PanelVictory>(UIID::PanelVictory);
    PanelDefeat* loss = ui->GetView<PanelDefeat>(UIID::PanelDefeat);
    if (!win && !loss) {
        if (screenSeenAt_ >= 0 && onResultLeft) onResultLeft();
        screenSeenAt_ = -1;
        return false;
    }
    if (screenSeenAt_ < 0) screenSeenAt_ = now;
    if (now - screenSeenAt_ < kLookAtScreen) return true;
    if (win) {
        // Next, or home after a daily challenge (where next is hidden).
        if (!press(win->btnNext.get())) press(win->btnHome.get());
        return true;
    }
    if (revivesThisLevel_ == 0) {
        if (press(loss->btnRevive.get())) {
            ++revivesThisLevel_;
            ++revivesTotal_;
            reviveAskedAt_ = now;
        }
        return true;
    }
    // The revive was taken, or its video gave nothing: give up.
    if (reviveAskedAt_ >= 0 && now - reviveAskedAt_ < kReviveWait) return true;
    if (press(loss->btnClose.get()) && onGiveUp) onGiveUp();
    return true;
}

bool Bot::dialogs(double now) {
    UIMgr* ui = UIMgr::Instance;
    if (!ui) return false;
    PanelHard* hard = ui->GetView<PanelHard>(UIID::PanelHard);
    if (hard && !hard->isClose) {
        // It goes by itself; a banner that never goes is not waited for long.
        if (hardSeenAt_ < 0) hardSeenAt_ = now;
        if (now - hardSeenAt_ < kHardWait) return true;
    } else {
        hardSeenAt_ = -1;
    }
    PanelRateBox* rate = ui->GetView<PanelRateBox>(UIID::PanelRateBox);
    if (!rate || rate->isClose) {
        dialogSeenAt_ = -1;
        return false;
    }
    if (dialogSeenAt_ < 0) dialogSeenAt_ = now;
    if (now - dialogSeenAt_ < kLookAtScreen) return true;
    if (press(rate->btnCancel.get())) dialogSeenAt_ = now;  // "以后再说"
    return true;
}

bool Bot::hostCards(double now) {
    UIMgr* ui = UIMgr::Instance;
    if (!ui) return false;
    auto* insert = ui->GetView<SimInsertCard>(UIID::SimInsert);
    auto* video = ui->GetView<SimVideoCard>(UIID::SimVideo);
    auto* rank = ui->GetView<SimRankCard>(UIID::SimRank);
    if (insert && insert->isClose) insert = nullptr;
    if (video && video->isClose) video = nullptr;
    if (rank && rank->isClose) rank = nullptr;
    if (!insert && !video && !rank) {
        cardSeenAt_ = -1;
        return false;
    }
    if (cardSeenAt_ < 0) cardSeenAt_ = now;
    // A video is watched to the end for its reward; it closes by itself.
    if (video) return true;
    if (now - cardSeenAt_ < kLookAtScreen) return true;
    // The interstitial's close button shows only after its countdown: pressed once it can be.
    if (insert) {
        if (press(insert->btnClose.get())) fx::Log::Info("[Bot] closed the host's interstitial");
    } else if (press(rank->btnClose.get())) {
        fx::Log::Info("[Bot] closed the host's leaderboard");
    }
    return true;
}

bool Bot::tappable(Cube* cube, fx::vec2& screen) const {
    CubeGameManager* m = manager_.get();
    fx::Camera* cam = m ? m->sceneCamera.get() : nullptr;
    if (!cam || !cube) return false;
    const fx::vec3 sp = cam->WorldToScreenPoint(cube->node()->position());
    const fx::vec2 size(app_.screenSize());
    if (sp.z <= 0 || sp.x < 2 || sp.y < 2 || sp.x > size.x - 2 || sp.y > size.y - 2) return false;
    // A finger there would touch the interface drawn over the cube.
    if (app_.eventSystem().RaycastTop(fx::vec2(sp))) return false;
    // What a finger at that point would hit.
    auto hit = fx::Physics::Raycast(app_.scene(), cam->ScreenPointToRay(fx::vec2(sp)), m->rayDistance, m->cubeLayer);
    if (!hit || hit->node->getComponentInParent<Cube>() != cube) return false;
    screen = fx::vec2(sp);
    return true;
}

void Bot::trace() {
    CubeGameManager* m = manager_.get();
    fx::Node* root = m ? m->cubeRoot.get() : nullptr;
    fx::Camera* cam = m ? m->sceneCamera.get() : nullptr;
    std::string line = "[Bot] frame " + std::to_string(frames_);
    const float t = static_cast<float>(app_.time().unscaledTime);
    AppendBits(line, &t, 1);
    if (root) {
        const fx::quat q = root->rotation();
        const float r[4] = {q.x, q.y, q.z, q.w};
        line += " root";
        AppendBits(line, r, 4);
        const float scale = root->localScale().x;
        AppendBits(line, &scale, 1);
        if (root->parent()) {
            const fx::vec3 lp = root->parent()->localPosition();
            const float at[3] = {lp.x, lp.y, lp.z};
            AppendBits(line, at, 3);
        }
    }
    if (cam) {
        const fx::vec3 p = cam->node()->position();
        const fx::quat q = cam->node()->rotation();
        const float c[8] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, cam->fieldOfView};
        line += " cam";
        AppendBits(line, c, 8);
    }
    if (m) {
        // Every cube's place, folded: a cube that flies differently shows here first.
        std::uint32_t h = 2166136261u;
        int n = 0;
        for (const auto& w : m->allCubes)
            if (const Cube* c = w.get()) {
                const fx::vec3 p = c->node()->position();
                for (float v : {p.x, p.y, p.z}) h = (h ^ Bits(v)) * 16777619u;
                ++n;
            }
        char buf[40];
        std::snprintf(buf, sizeof buf, " cubes %d %08x free %zu", n, static_cast<unsigned>(h), m->GetCubesNotBlocked().size());
        line += buf;
    }
    for (const fx::Touch& touch : app_.input().touches) {
        const float v[4] = {touch.position.x, touch.position.y, touch.deltaPosition.x, touch.deltaPosition.y};
        line += " touch " + std::to_string(static_cast<int>(touch.phase));
        AppendBits(line, v, 4);
    }
    fx::Log::Debug(line);
}

void Bot::frame() {
    // A drag in progress goes on, one frame at a time.
    if (!script_.empty()) {
        app_.input().touches = script_.front();
        script_.pop_front();
        return;
    }
    const double now = app_.time().unscaledTime;
    // The host's cards cover every screen, the home screen too.
    if (!paused_ && hostCards(now)) return;
    if (pressOnHome()) return;
    CubeGameManager* m = manager_.get();
    if (paused_ || !m || dialogs(now) || screens(now) || skillScreen(now)) return;
    if (!m->IsLevelReady() || m->GetMovesLeft() <= 0) return;
    if (now < nextActionAt_) return;
    if (tryTap()) {
        blindSince_ = -1;
        slides_ = 0;
        blindTurns_ = 0;
        nextActionAt_ = now + kTapInterval;
        return;
    }
    // No cube can leave at all: tap a blocked one, as a player would, so that an unsolvable
    // board ends in a loss instead of lasting for ever.
    if (m->GetCubesNotBlocked().empty()) {
        if (tryTapBlocked()) {
            nextActionAt_ = now + kTapInterval;
            return;
        }
    }
    if (blindSince_ < 0) blindSince_ = now;
    // Cubes flying away may be in the way for a moment; after that, turn the cluster.
    const bool flying = m->removedArea && m->removedArea->childCount() > 0;
    if (flying && now - blindSince_ < 0.6) return;
    if (!planSlide()) {
        maybeHint();
        planTurn();
        ++blindTurns_;
    }
    nextActionAt_ = now + 0.25;  // let the turn settle before looking again
}

bool Bot::outlined(const Cube* cube) {
    const fx::Renderer* r = cube ? cube->GetRenderer() : nullptr;
    return r && (r->renderingLayerMask & fx::Renderer::kOutlineBit) != 0;
}

void Bot::maybeHint() {
    if (blindTurns_ < kTurnsBeforeHint) return;
    PanelGame* game = UIMgr::Instance ? UIMgr::Instance->GetView<PanelGame>(UIID::PanelGame) : nullptr;
    HintSkill* hint = game ? game->getComponent<HintSkill>() : nullptr;
    // Outlined cubes are in sight of a player: no second hint while one runs.
    if (!hint || hint->IsHinting()) return;
    if (!press(game->btnLight.get())) return;
    fx::Log::Info("[Bot] no removable cube in view after turning: a hint");
    hintAskedAt_ = app_.time().unscaledTime;
    ++hints_;
    blindTurns_ = 0;
}

bool Bot::skillScreen(double now) {
    if (hintAskedAt_ < 0) return false;
    PanelSkills* skills = UIMgr::Instance ? UIMgr::Instance->GetView<PanelSkills>(UIID::PanelSkills) : nullptr;
    if (!skills || skills->isClose) {
        // Not open yet (its template loads), or gone: the hint has started, or was not granted.
        if (skillSeenAt_ < 0 && now - hintAskedAt_ < kSkillWait) return true;
        hintAskedAt_ = skillSeenAt_ = skillPressedAt_ = -1;
        return false;
    }
    if (skillSeenAt_ < 0) skillSeenAt_ = now;
    if (now - skillSeenAt_ < 0.5) return true;  // it opens, and a player reads it
    if (skillPressedAt_ < 0) {
        if (press(skills->btnUse.get()) || press(skills->btnClaim.get())) skillPressedAt_ = now;
        return true;
    }
    // A video that never grants: the screen is closed and play goes on without the hint.
    if (now - skillPressedAt_ >= kSkillWait && press(skills->btnClose.get())) skillPressedAt_ = now;
    return true;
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

bool Bot::tryTapBlocked() {
    CubeGameManager* m = manager_.get();
    for (const auto& w : m->allCubes) {
        Cube* c = w.get();
        fx::vec2 screen;
        if (!c || c->IsProps || !tappable(c, screen)) continue;
        ++taps_;
        m->OnCubeClick(screen);
        return true;
    }
    return false;
}

bool Bot::planSlide() {
    CubeGameManager* m = manager_.get();
    fx::Node* root = m->cubeRoot.get();
    fx::Node* parent = root ? root->parent() : nullptr;
    if (!parent) return false;
    fx::Camera* cam = m->sceneCamera.get();
    if (!cam) return false;
    const fx::vec2 size(app_.screenSize());
    for (Cube* c : m->GetCubesNotBlocked()) {
        const fx::vec3 sp = cam->WorldToScreenPoint(c->node()->position());
        if (sp.z > 0 && sp.x >= 2 && sp.y >= 2 && sp.x <= size.x - 2 && sp.y <= size.y - 2) continue;  // on screen
        if (m->IsOccludedFromCamera(c->node())) continue;
        // Seen, yet outside the screen: zoom out while the pinch can, else slide it towards the
        // middle; after a few slides without a tap, turn instead.
        if (++slides_ > 4) {
            slides_ = 0;
            return false;
        }
        if (root->localScale().x * 0.8f >= 0.3f) {
            pushTwoFinger(fx::vec2(0.0f), -0.2f, 8);  // pinch to 80 %
            return true;
        }
        const fx::vec3 cw = c->node()->position();
        const fx::vec3 lp = parent->localPosition();
        const fx::vec2 want(std::clamp(lp.x - cw.x, -3.9f, 3.9f) - lp.x, std::clamp(lp.y - cw.y, -5.9f, 5.9f) - lp.y);
        if (glm::length(want) > 0.3f) {
            const fx::vec2 pixels = want / 0.01f;  // the slide's scene units per pixel
            pushTwoFinger(pixels, 0.0f, std::max(2, static_cast<int>(std::ceil(glm::length(pixels) / 20.0f))));
            return true;
        }
        return false;
    }
    return false;
}

void Bot::pushTwoFinger(fx::vec2 move, float spread, int frames) {
    const fx::vec2 c = fx::vec2(app_.screenSize()) * 0.5f;
    const float half = 80.0f;
    fx::vec2 a = c - fx::vec2(half, 0), b = c + fx::vec2(half, 0);
    script_.push_back({{kFinger, fx::TouchPhase::Began, a, {0, 0}}, {kFinger + 1, fx::TouchPhase::Began, b, {0, 0}}});
    const fx::vec2 step = move / static_cast<float>(frames);
    const fx::vec2 open = fx::vec2(half * spread / static_cast<float>(frames), 0.0f);
    for (int i = 0; i < frames; ++i) {
        const fx::vec2 da = step - open, db = step + open;
        a += da;
        b += db;
        script_.push_back({{kFinger, fx::TouchPhase::Moved, a, da}, {kFinger + 1, fx::TouchPhase::Moved, b, db}});
    }
    // Both lift in the same frame: never a tap.
    script_.push_back({{kFinger, fx::TouchPhase::Ended, a, {0, 0}}, {kFinger + 1, fx::TouchPhase::Ended, b, {0, 0}}});
}

void Bot::planTurn() {
    CubeGameManager* m = manager_.get();
    fx::Camera* cam = m->sceneCamera.get();
    fx::Node* root = m->cubeRoot.get();
    auto candidates = m->GetCubesNotBlocked();
    if (candidates.empty())  // nothing can leave: turn towards any cube to find one to tap
        for (const auto& w : m->allCubes)
            if (Cube* c = w.get(); c && !c->IsProps) candidates.push_back(c);
    if (!cam || !root || candidates.empty()) return;
    ++turns_;
    // Turn the cluster so that the free line of one removable cube runs straight into the camera:
    // then nothing stands between the camera and that cube. A different cube each time when one
    // turn was not enough.
    // Cubes whose free line passes near the pivot end up near the middle of the screen.
    std::vector<Cube*> order(candidates.begin(), candidates.end());
    auto offAxis = [](const Cube* c) {
        const fx::vec3 w = Cube::DIR_LOCAL_VECS[Cube::ClampDir(c->Direction)];
        const fx::vec3 p = c->OriginalPosition;
        return glm::length(p - glm::dot(p, w) * w);
    };
    std::stable_sort(order.begin(), order.end(), [&](const Cube* a, const Cube* b) { return offAxis(a) < offAxis(b); });
    // A cube that a hint outlines comes first.
    Cube* target = nullptr;
    for (Cube* c : order)
        if (outlined(c)) {
            target = c;
            break;
        }
    if (!target) target = order[static_cast<size_t>(turnTarget_++) % order.size()];
    const fx::vec3 pivot = root->position();
    const fx::vec3 camPos = cam->node()->position();
    const float scale = std::max(1e-4f, root->lossyScale().x);
    const float reach = glm::distance(camPos, pivot) / scale;  // the camera's distance in cluster units
    const fx::vec3 p = target->OriginalPosition;
    const fx::vec3 w = Cube::DIR_LOCAL_VECS[Cube::ClampDir(target->Direction)];
    // The point of the free line at the camera's distance from the pivot: |p + t w| = reach, t > 0.
    const float b = glm::dot(p, w), c = glm::dot(p, p) - reach * reach;
    const float t = -b + std::sqrt(std::max(0.0f, b * b - c));
    const fx::vec3 u = glm::normalize(root->rotation() * (p + t * w));  // where that point is now
    const fx::vec3 v = glm::normalize(camPos - pivot);                   // where it has to go
    // A drag turns about an axis in the screen plane: take the one that carries u onto v.
    fx::vec3 axis = glm::cross(u - v, fx::vec3(0, 0, 1));
    float angle = 0.0f;
    if (glm::length(axis) < 1e-4f) {
        axis = fx::vec3(0, 1, 0);
        angle = glm::dot(u, v) > 0 ? 0.5f : 3.14159265f;  // in place already: look from aside
    } else {
        axis = glm::normalize(axis);
        const fx::vec3 up = u - glm::dot(axis, u) * axis, vp = v - glm::dot(axis, v) * axis;
        angle = fx::Atan2(glm::dot(glm::cross(up, vp), axis), glm::dot(up, vp));
        if (std::abs(angle) < 0.02f) angle = (turns_ % 3 == 0) ? 0.4f : 0.02f;
    }
    if (angle < 0) {
        angle = -angle;
        axis = -axis;
    }
    // A one-finger drag of d pixels per frame turns the cluster by |d| * rotationSpeed * 0.01 rad
    // about (d.y, -d.x, 0) / |d|.
    const float rotationSpeed = 0.3f;
    const float crawlPixels = 5 * 0.02f;
    const float totalPixels = angle / (rotationSpeed * 0.01f);
    const fx::vec2 dir = glm::normalize(fx::vec2(-axis.y, axis.x));
    // A finger stays on the screen and starts on the cluster, not on a button (a drag begun over
    // the interface turns nothing): a long turn is several strokes across the middle.
    const fx::vec2 size(app_.screenSize());
    const fx::vec2 middle = size * 0.5f;
    const float maxStroke = std::max(60.0f, 0.5f * std::min(size.x, size.y));
    const int strokes = std::max(1, static_cast<int>(std::ceil(totalPixels / maxStroke)));
    const float strokePixels = std::max(0.0f, totalPixels / static_cast<float>(strokes) - crawlPixels);
    for (int s = 0; s < strokes; ++s) {
        const int steps = std::max(1, static_cast<int>(std::ceil(strokePixels / 24.0f)));
        const fx::vec2 step = dir * (strokePixels / static_cast<float>(steps));
        // Start so that the finger travels well beyond the tap distance from its first point.
        fx::vec2 pos = middle - dir * std::max(30.0f, strokePixels * 0.5f);
        script_.push_back({{kFinger, fx::TouchPhase::Began, pos, {0, 0}}});
        if (strokePixels < 12.0f) {
            // Too short to count as a drag (the release would be a tap): first step aside beyond
            // the tap distance and back, which turns there and back again.
            const fx::vec2 side(dir.y, -dir.x);
            for (const fx::vec2 hop : {side * 15.0f, -side * 15.0f}) {
                pos += hop;
                script_.push_back({{kFinger, fx::TouchPhase::Moved, pos, hop}});
            }
        }
        for (int i = 0; i < steps; ++i) {
            pos += step;
            script_.push_back({{kFinger, fx::TouchPhase::Moved, pos, step}});
        }
        // A few very slow frames at the end, so that the release does not start a coast.
        const fx::vec2 crawl = dir * 0.02f;
        for (int i = 0; i < 5; ++i) {
            pos += crawl;
            script_.push_back({{kFinger, fx::TouchPhase::Moved, pos, crawl}});
        }
        script_.push_back({{kFinger, fx::TouchPhase::Ended, pos, {0, 0}}});
        script_.push_back({});  // the finger lifted for a frame before the next stroke
    }
}

bool Bot::pressOnHome() {
    PanelHome* home = UIMgr::Instance ? UIMgr::Instance->GetView<PanelHome>(UIID::PanelHome) : nullptr;
    if (!home || home->isClose || paused_) {
        homeSeenAt_ = -1;
        return false;
    }
    const double now = app_.time().unscaledTime;
    if (homeSeenAt_ < 0) homeSeenAt_ = now;
    // A player looks before pressing; by then the screen has set itself up.
    if (now - homeSeenAt_ < 0.5) return true;
    IButton* button = homeChoice_ == HomeChoice::Daily ? home->btnDaily.get() : home->btnStart.get();
    if (!button) return false;
    if (homeChoice_ == HomeChoice::Daily && dailyDone()) {
        // A player sees the badge, presses once for the tip, and has nothing to play today.
        press(button);
        fx::Log::Info("[Bot] 今日挑战已完成!: today's daily challenge is played already, nothing to play");
        homeSeenAt_ = now + 1e9;
        if (onDailyDone) onDailyDone();
        return true;
    }
    // Pressed as the other screens' buttons are: a tap scripted into the input would reach the
    // interface only after its frame's event pass.
    if (!press(button)) return true;
    homeSeenAt_ = now + 1.0;  // one press, then wait for the screen to go
    return true;
}

bool Bot::dailyDone() const {
    PanelHome* home = UIMgr::Instance ? UIMgr::Instance->GetView<PanelHome>(UIID::PanelHome) : nullptr;
    IButton* daily = home ? home->btnDaily.get() : nullptr;
    fx::Node* badge = daily ? daily->node()->find("completed") : nullptr;
    return badge && badge->activeInHierarchy();
}
