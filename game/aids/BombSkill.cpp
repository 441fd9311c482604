/*
 * Blows up the cubes nearest the camera, bombCount of them at most. DoBomb picks and outlines them
 * and starts one timer per cube; each timer leads to Explode, whose tween shrinks the cube and
 * ends in Finish, which counts until the whole use is done. The steps of one use share a Use
 * object, and the tween callbacks and Finish compare it with _use, so that steps left from a
 * dropped use change nothing.
 */
#include "game/aids/BombSkill.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/aids/Outline.h"
#include "game/core/AudioMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

BombSkill* BombSkill::Instance = nullptr;

// State of one bomb use. Timer and tween callbacks hold it by shared_ptr, so it stays valid for
// them after _use is reset.
struct BombSkill::Use {
    std::vector<fx::Weak<Cube>> targets;
    int total = 0;
    int done = 0;
    bool isPlayed = false;
    std::function<void()> onComplete;
    std::vector<fx::TimerHandle> timers;
};

BombSkill::~BombSkill() {
    if (Instance == this) Instance = nullptr;
    if (CubeGameManager::tapLock == this) CubeGameManager::tapLock = nullptr;
}

void BombSkill::Awake() {
    Instance = this;
    CubeGameManager::tapLock = this;
}

void BombSkill::Start() {
    // A new level takes the old cubes away mid-explosion; the bomb must not wait for them.
    CubeGameManager* m = Manager();
    if (!m) return;
    _subscribedTo = m;
    const fx::Weak<BombSkill> self(this);
    _nextLevelSubscription = m->OnNextLevel.Subscribe([self] {
        BombSkill* b = self.get();
        if (!b || !b->_use) return;
        // Killing the timers stops explosions that have not begun. Tweens already running go on,
        // but their callbacks find that _use has changed and return. onComplete is not called on
        // this path.
        for (auto& t : b->_use->timers) t.kill();
        b->_use.reset();
        b->_isBombing = false;
    });
}

void BombSkill::OnDestroy() {
    // Uses the manager remembered in Start, since Manager() could by now return a different one.
    if (CubeGameManager* m = _subscribedTo.get()) m->OnNextLevel.Unsubscribe(_nextLevelSubscription);
    if (Instance == this) Instance = nullptr;
    if (CubeGameManager::tapLock == this) CubeGameManager::tapLock = nullptr;
}

CubeGameManager* BombSkill::Manager() const {
    if (CubeGameManager* m = gameManager.get()) return m;
    return CubeGameManager::Instance;
}

std::vector<Cube*> BombSkill::GetTargets() {
    std::vector<Cube*> out;
    CubeGameManager* m = Manager();
    fx::Camera* cam = m ? m->sceneCamera.get() : nullptr;
    if (!m || !cam) return out;
    const fx::vec3 eye = cam->node()->position();
    struct Candidate {
        float d2;
        Cube* cube;
    };
    std::vector<Candidate> all;
    all.reserve(m->allCubes.size());
    // The cubes share their parent: its matrix is taken once, not once per cube.
    const fx::Node* lastParent = nullptr;
    fx::mat4 parentToWorld(1.0f);
    for (const auto& w : m->allCubes) {
        Cube* c = w.get();
        // Props and cubes already gone are left out here, so they use up none of bombCount.
        if (!c || c->IsProps) continue;
        const fx::Node* n = c->node();
        if (n->parent() != lastParent) {
            lastParent = n->parent();
            parentToWorld = lastParent ? lastParent->localToWorld() : fx::mat4(1.0f);
        }
        const fx::vec3 p(parentToWorld * fx::vec4(n->localPosition(), 1.0f));
        // Squared distance gives the same order as distance and needs no square root.
        const fx::vec3 d = p - eye;
        all.push_back({glm::dot(d, d), c});
    }
    // Clamped at both ends: bombCount 3 with two cubes gives 2, and a negative bombCount gives 0.
    // Only the first k places are then sorted, nearest first.
    const size_t k = std::min(all.size(), static_cast<size_t>(std::max(0, bombCount)));
    std::partial_sort(all.begin(), all.begin() + static_cast<long>(k), all.end(),
                      [](const Candidate& a, const Candidate& b) { return a.d2 < b.d2; });
    for (size_t i = 0; i < k; ++i) out.push_back(all[i].cube);
    return out;
}

void BombSkill::DoBomb(std::function<void()> onComplete) {
    _isBombing = true;
    const std::vector<Cube*> targets = GetTargets();
    // With nothing to blow up, onComplete runs before DoBomb returns, with the bombing flag
    // already cleared.
    if (targets.empty()) {
        _isBombing = false;
        if (onComplete) onComplete();
        return;
    }
    for (Cube* c : targets) outline::Set(c->node(), true);
    auto use = std::make_shared<Use>();
    use->total = static_cast<int>(targets.size());
    use->onComplete = std::move(onComplete);
    _use = use;
    CubeGameManager* m = Manager();
    const fx::Weak<BombSkill> self(this);
    for (Cube* c : targets) {
        const fx::Weak<Cube> w(c);
        use->targets.push_back(w);
        // Taken from the manager before the delay starts. The loop walks its own vector, so
        // changes to the manager's list do not disturb it.
        if (m) m->RemoveCubeFromList(c);
        use->timers.push_back(app()->timers().after(explodeDelay, [self, use, w] {
            if (BombSkill* b = self.get()) b->Explode(use, w);
        }, fx::TimeKind::Real, node()));
    }
}

void BombSkill::Explode(const std::shared_ptr<Use>& use, const fx::Weak<Cube>& target) {
    Cube* cube = target.get();
    // A cube that vanished during the delay still counts as done; otherwise done would never reach
    // total and the use would not end.
    if (!cube) {
        Finish(use, false);
        return;
    }
    fx::Node* n = cube->node();
    outline::Set(n, false);
    const fx::Weak<BombSkill> self(this);
    fx::tw::Scale(n, fx::vec3(0.0f), scaleDuration)
        .SetEase(fx::Ease::InBack)
        .OnStart([self, use, target] {
            BombSkill* b = self.get();
            Cube* c = target.get();
            if (!b || !c || use != b->_use) return;
            // The cubes share one delay, so the sound plays for the first to start and not once
            // per cube.
            if (!use->isPlayed) {
                use->isPlayed = true;
                if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(AudioId::Boom, false);
            }
            b->PlayBurst(*use, c);
        })
        .OnComplete([self, use, target] {
            BombSkill* b = self.get();
            if (!b || use != b->_use) return;
            if (Cube* c = target.get()) {
                if (CubeGameManager* m = b->Manager()) m->NotifyCubeRemoved(c);
                // The weak reference is read again because the notice just sent may have led to
                // the cube's destruction.
                if (Cube* still = target.get()) still->node()->scene()->destroy(still->node());
            }
            b->Finish(use, true);
        });
}

void BombSkill::PlayBurst(const Use&, Cube* cube) {
    CubeGameManager* m = Manager();
    if (!m || !m->bombEffect || !scene()) return;
    fx::Node* effect = fx::Instantiate(*scene(), *m->bombEffect, m->effectLayer.get());
    if (!effect) return;
    effect->setPosition(cube->node()->position());
    for (fx::ParticleBurst* p : effect->getComponentsInChildren<fx::ParticleBurst>(true)) p->Play();
    // Held weakly, as the effect may be destroyed before its lifetime runs out.
    const fx::Weak<fx::Node> wfx(effect);
    app()->timers().after(effectLifetime, [wfx] {
        if (fx::Node* e = wfx.get()) e->scene()->destroy(e);
    }, fx::TimeKind::Real, effect);
}

// Called once per target: with total 3, the first two calls return at done 1 and 2, and the third
// ends the use. The state is cleared before onComplete, so the callback can start another bomb.
// The win check comes after it, and only when a finished tween made the last call.
void BombSkill::Finish(const std::shared_ptr<Use>& use, bool byTween) {
    if (use != _use) return;
    if (++use->done < use->total) return;
    _isBombing = false;
    _use.reset();
    if (use->onComplete) use->onComplete();
    if (byTween)
        if (CubeGameManager* m = Manager()) m->CheckWinLose();
}
