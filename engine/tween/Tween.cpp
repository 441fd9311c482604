/*
 * Makes tweens and moves them forward frame by frame. The makers in `tw` put a tween on a
 * TweenManager, which owns it, and hand back a weak handle for configuring it. On update the
 * manager adds the frame's time; once the delay has passed, gotoTime captures the start value on
 * its first call, works out the loop, eases the progress and calls apply. Putting a tween into a
 * sequence moves ownership from the manager to the sequence, which then drives it from its own
 * apply. Killed tweens are flagged first and normally erased at the end of an update.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace fx {

namespace {

// Does not clamp, so Back eases can overshoot: from 0 to 10 with t = 1.1 gives 11.
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

// A tween over any value reached through a getter and a setter.
template <class V>
class ValueTween : public Tween {
public:
    ValueTween(std::function<V()> g, std::function<void(V)> s, V to) : get_(std::move(g)), set_(std::move(s)), to_(to) {}
    // The start value is read on the first run, not at creation, so a later step of a sequence
    // starts from where the earlier one left the value. Without a getter, from_ keeps what the
    // maker stored.
    void startup() override {
        if (get_) from_ = get_();
    }
    void apply(float e) override {
        if (set_) set_(Lerp(from_, to_, e));
    }
    V from_{};

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V to_;
};

enum class Prop { LocalPos, WorldPos, LocalScale };

// Holds the node weakly: if it is destroyed while the tween sits in a sequence, where links are
// not checked, startup and apply do nothing.
class NodeVecTween : public Tween {
public:
    NodeVecTween(Node* n, Prop p, vec3 to) : node_(n), prop_(p), to_(to) {}
    void startup() override {
        if (Node* n = node_.get()) from_ = prop_ == Prop::LocalPos ? n->localPosition() : prop_ == Prop::WorldPos ? n->position() : n->localScale();
    }
    void apply(float e) override {
        Node* n = node_.get();
        if (!n) return;
        const vec3 v = Lerp(from_, to_, e);
        if (prop_ == Prop::LocalPos) n->setLocalPosition(v);
        else if (prop_ == Prop::WorldPos) n->setPosition(v);
        else n->setLocalScale(v);
    }

private:
    Weak<Node> node_;
    Prop prop_;
    vec3 from_{0.0f}, to_;
};

// Keeps both Euler and quaternion end points, and the mode decides which pair is interpolated.
// Each apply computes the rotation from the stored start, so rounding does not build up over
// frames.
class NodeRotTween : public Tween {
public:
    NodeRotTween(Node* n, bool world, RotateMode mode, vec3 eulerTo, quat qTo) : node_(n), world_(world), mode_(mode), eulerTo_(eulerTo), qTo_(qTo) {}
    void startup() override {
        Node* n = node_.get();
        if (!n) return;
        qFrom_ = world_ ? n->rotation() : n->localRotation();
        eulerFrom_ = ToEulerDeg(qFrom_);
    }
    void apply(float e) override {
        Node* n = node_.get();
        if (!n) return;
        quat q;
        if (mode_ == RotateMode::FastBeyond360) {
            // Interpolating the angles themselves keeps full turns: from 0 to 720 degrees,
            // progress 0.25 gives 180. As quaternions, 0 and 720 degrees are the same pose and
            // nothing would turn.
            q = EulerDeg(Lerp(eulerFrom_, eulerTo_, e));
        } else if (e >= 1.0f && e <= 1.0f) {
            // Progress of exactly 1 takes the target as given, without Slerp rounding. Overshoot
            // above 1 still goes through Slerp.
            q = qTo_;
        } else {
            q = Slerp(qFrom_, qTo_, e);
        }
        if (world_) n->setRotation(q);
        else n->setLocalRotation(q);
    }

private:
    Weak<Node> node_;
    bool world_;
    RotateMode mode_;
    vec3 eulerTo_, eulerFrom_{0.0f};
    quat qTo_, qFrom_{1, 0, 0, 0};
};

// Has no value to change; it borrows the clock, delay and completion callback of a tween.
class CallTween : public Tween {
public:
    void apply(float) override {}
};

// The manager for a tween on `n`, or null (logged) when the node is in no App.
TweenManager* MgrFor(const Node* n) {
    TweenManager* m = TweenManager::Of(n);
    if (!m) Log::Error(n ? "[Tween] the node is not in a running app; no tween is made" : "[Tween] no node to tween");
    return m;
}

// A null tween means that no manager was found, and it becomes an empty handle on which the
// setters do nothing, so callers can chain without a check.
TweenHandle NodeTween(Tween* t, Node* n, float duration) {
    if (!t) return TweenHandle();
    t->duration = duration;
    t->target = n;
    t->linked = true;
    t->link = n;
    return TweenHandle(t);
}
}  // namespace

// ------------------------------------------------------------------ Tween

bool Tween::gotoTime(float t) {
    if (!started) {
        started = true;
        startup();
        if (onStart) onStart();
    }
    // Finishes at once, even with endless loops, and keeps the division by duration below away
    // from zero.
    if (duration <= 0.0f) {
        apply(EaseEval(ease, 1.0f));
        if (onUpdate) onUpdate();
        return true;
    }
    // The end is tested before the loop index is computed, because at t = 6 with duration 2 and 3
    // loops the floor would give a fourth loop at progress 0 instead of the end value. A loop
    // count of 0 plays once here.
    if (loops >= 0 && t + static_cast<float>(kTimeEpsilon) >= duration * static_cast<float>(std::max(loops, 1))) {
        apply(EaseEval(ease, 1.0f));
        if (onUpdate) onUpdate();
        return true;
    }
    // With duration 2 and t = 5, li is 2 and local is 1, which is progress 0.5. If a long frame
    // skips several loops, a sequence is rewound just once.
    const int li = static_cast<int>(std::floor(t / duration));
    if (li != loopIndex) {
        loopIndex = li;
        if (isSequence()) static_cast<Sequence*>(this)->rewind();
    }
    const float local = t - static_cast<float>(li) * duration;
    apply(EaseEval(ease, std::clamp(local / duration, 0.0f, 1.0f)));
    if (onUpdate) onUpdate();
    return false;
}

// ------------------------------------------------------------------ Sequence

void Sequence::add(float at, std::unique_ptr<Tween> t) {
    // The delay becomes part of the item's start: at 1 with delay 0.5, duration 2 and 2 loops, the
    // item starts at 1.5 and ends at 5.5. Changing delay or loops on the child afterwards does not
    // update these times. An endless child adds no length of its own.
    const float end = at + std::max(0.0f, t->delay) + (t->loops < 0 ? 0.0f : t->totalDuration());
    t->parent = this;
    items.push_back({at + t->delay, std::move(t), nullptr, false});
    duration = std::max(duration, end);
}

void Sequence::apply(float e) {
    // Progress is already eased, so the ease of a sequence bends the time its children see. With
    // duration 4 and e = 0.5, st is 2, and an item at 1.5 is moved to its local time 0.5.
    const float st = e * duration;
    for (auto& it : items) {
        if (it.callback) {
            if (!it.fired && st + 1e-6f >= it.at) {
                it.fired = true;
                it.callback();
            }
            continue;
        }
        Tween* c = it.tween.get();
        // A finished child is left alone until rewind clears the flag, so its completion is not
        // reported again on each later frame.
        if (c->killed || c->finished) continue;
        const float local = st - it.at;
        if (local < 0.0f) continue;
        if (c->gotoTime(local)) {
            c->finished = true;
            if (c->onComplete) c->onComplete();
        }
    }
}

void Sequence::rewind() {
    // Goes backwards so that the earliest item writes last. If one item moves x from 0 to 5 and
    // the next from 5 to 9, this sets 5 and then 0, which is the true start.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        it->fired = false;
        Tween* c = it->tween.get();
        if (!c) continue;
        // A child that never started has no start value to restore. `started` stays set, so the
        // next pass reuses the captured start value and does not call onStart again.
        if (c->started) c->apply(EaseEval(c->ease, 0.0f));
        c->finished = false;
        c->loopIndex = 0;
        if (c->isSequence()) static_cast<Sequence*>(c)->rewind();
    }
}

// ------------------------------------------------------------------ handles

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (Tween* t = t_.get()) t->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float s) {
    if (Tween* t = t_.get()) t->delay = s;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int n) {
    if (Tween* t = t_.get()) t->loops = n;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(TimeKind k) {
    if (Tween* t = t_.get()) t->timeKind = k;
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
    // The target is only compared by address, never dereferenced. Setting another one on a node
    // tween means that KillTarget with the node no longer finds it.
    if (Tween* t = t_.get()) t->target = target;
    return *this;
}
TweenHandle& TweenHandle::SetLink(Node* n) {
    if (Tween* t = t_.get()) {
        // The separate flag tells a tween that never had a link from one whose node has died; both
        // have an empty `link`. Passing null removes the link.
        t->linked = n != nullptr;
        t->link = n;
    }
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
    if (Tween* t = t_.get()) t->onStart = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (Tween* t = t_.get()) t->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (Tween* t = t_.get()) t->onComplete = std::move(fn);
    return *this;
}
bool TweenHandle::IsActive() const {
    const Tween* t = t_.get();
    return t && !t->killed && !t->finished;
}
float TweenHandle::Duration() const {
    const Tween* t = t_.get();
    return t ? t->duration : 0.0f;
}
float TweenHandle::Elapsed() const {
    // Includes the delay. Only the manager advances it, so it stands still for a tween inside a
    // sequence.
    const Tween* t = t_.get();
    return t ? t->elapsed : 0.0f;
}
void TweenHandle::Kill(bool complete) {
    Tween* t = t_.get();
    if (!t || t->killed) return;
    // Endless and nested tweens cannot be jumped to an end, so they are just stopped. Otherwise
    // gotoTime may still run startup and onStart if the tween had not begun.
    if (complete && !t->finished && t->loops >= 0 && !t->parent) {
        t->gotoTime(t->totalDuration());
        t->finished = true;
        // Set before the callback, so a Kill made from inside onComplete returns at once.
        t->killed = true;
        if (t->onComplete) t->onComplete();
        return;
    }
    t->killed = true;
}

struct SequenceHandle::Unplaced {
    std::unique_ptr<fx::Sequence> sequence;
    ~Unplaced() {
        // Adoption empties the pointer, so this is reached with items only when nothing but
        // callbacks was added and the last handle copy goes away.
        if (sequence && !sequence->items.empty())
            Log::Warning("[Tween] a sequence without tweens never ran; make it on a TweenManager to run callbacks alone");
    }
};

SequenceHandle::SequenceHandle(Sequence* s) : TweenHandle(s) {}
// The base class takes the raw pointer before the body moves the ownership; the object itself
// stays where it is, so the weak reference remains good.
SequenceHandle::SequenceHandle(std::unique_ptr<Sequence> unplaced) : TweenHandle(unplaced.get()), unplaced_(std::make_shared<Unplaced>()) {
    unplaced_->sequence = std::move(unplaced);
}
Sequence* SequenceHandle::sequence() const { return static_cast<Sequence*>(t_.get()); }

Sequence* SequenceHandle::place(const TweenHandle& h) {
    Sequence* s = sequence();
    Tween* t = h.get();
    if (!s || !t || !t->owner) return nullptr;
    // Handle copies share `unplaced_`, so the first to place the sequence empties it for the
    // others. `s` stays valid because only ownership moves.
    if (unplaced_ && unplaced_->sequence) t->owner->adopt(std::move(unplaced_->sequence));
    if (s->owner != t->owner) {
        Log::Warning("[Tween] a tween of another app cannot join this sequence");
        return nullptr;
    }
    return s;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& h) {
    Sequence* s = place(h);
    if (!s) return *this;
    auto owned = s->owner->release(h.get());
    if (!owned) return *this;
    // After steps of 1 s and 2 s, lastStart is 1 and lastEnd is 3. Joining a 3 s tween then starts
    // it at 1 and moves lastEnd to 4, where the next Append begins.
    s->lastStart = s->lastEnd;
    s->add(s->lastEnd, std::move(owned));
    s->lastEnd = std::max(s->lastEnd, s->duration);
    return *this;
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& h) {
    Sequence* s = place(h);
    if (!s) return *this;
    auto owned = s->owner->release(h.get());
    if (!owned) return *this;
    // Must be computed before the move below empties `owned`. An endless tween reports -1 and
    // counts as 0.
    const float end = s->lastStart + owned->delay + std::max(0.0f, owned->totalDuration());
    s->add(s->lastStart, std::move(owned));
    s->lastEnd = std::max(s->lastEnd, end);
    return *this;
}
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& h) {
    Sequence* s = place(h);
    if (!s) return *this;
    auto owned = s->owner->release(h.get());
    // Leaves lastStart and lastEnd alone, so the next Append still starts where it would have
    // without this call.
    if (owned) s->add(at, std::move(owned));
    return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = sequence()) {
        // The pause counts as a step: a Join right after it starts together with the pause.
        s->lastStart = s->lastEnd;
        s->lastEnd += seconds;
        s->duration = std::max(s->duration, s->lastEnd);
    }
    return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> fn) {
    if (Sequence* s = sequence()) s->items.push_back({s->lastEnd, nullptr, std::move(fn), false});
    return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> fn) {
    if (Sequence* s = sequence()) {
        s->items.push_back({at, nullptr, std::move(fn), false});
        // Stretches the sequence so that its time reaches the callback even when no tween lasts
        // that long.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

// ------------------------------------------------------------------ manager

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Of(const Node* n) {
    App* app = n && n->scene() ? n->scene()->app() : nullptr;
    return app ? &app->tweens() : nullptr;
}

void TweenManager::adopt(std::unique_ptr<Tween> t) {
    if (!t) return;
    t->madeInFrame = time_.frameCount;
    t->owner = this;
    tweens_.push_back(std::move(t));
}

std::unique_ptr<Tween> TweenManager::release(Tween* t) {
    for (auto& slot : tweens_)
        if (slot.get() == t) {
            // A started tween has already captured its start value and may have called onStart, so
            // it stays with the manager.
            if (t->started) {
                Log::Warning("[Tween] a running tween cannot join a sequence");
                return nullptr;
            }
            return std::move(slot);  // the empty slot is compacted after the update
        }
    return nullptr;
}

void TweenManager::update() {
    updating_ = true;
    const int64_t frame = time_.frameCount;
    // Uses an index and a fresh raw pointer because callbacks may make tweens and reallocate the
    // vector; the tweens themselves do not move.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (!t || t->killed) continue;
        if (t->linked && !t->link) {
            t->killed = true;
            continue;
        }
        // Also skips tweens that callbacks add during this loop, since they carry the current
        // frame number.
        if (t->madeInFrame >= frame) continue;
        t->elapsed += time_.delta(t->timeKind);
        if (t->elapsed < t->delay) continue;
        if (t->gotoTime(t->elapsed - t->delay)) {
            t->finished = true;
            t->killed = true;
            if (t->onComplete) t->onComplete();
        }
    }
    updating_ = false;
    // Removal waits until the loop is over, so indices stay valid and a tween is not destroyed
    // inside its own callback.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return !t || t->killed; }),
                  tweens_.end());
}

int TweenManager::killTarget(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Looks at top-level tweens only; those inside a sequence have left this list. Completion
    // callbacks may append to it, hence the index.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t && !t->killed && t->target == target) {
            TweenHandle(t).Kill(complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::killAll() {
    for (auto& t : tweens_)
        if (t) t->killed = true;
    // During an update the loop is still using the tweens, so they are only flagged and the update
    // erases them. No completion is called either way.
    if (!updating_) tweens_.clear();
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) n += (t && !t->killed) ? 1 : 0;
    return n;
}

// ------------------------------------------------------------------ makers

namespace tw {
namespace {
template <class T, class... Args>
T* MakeOn(const Node* n, Args&&... args) {
    TweenManager* m = MgrFor(n);
    return m ? m->make<T>(std::forward<Args>(args)...) : nullptr;
}
}  // namespace

// The node is passed twice: first to find the manager, then for the tween's constructor.
TweenHandle LocalMove(Node* n, const vec3& to, float d) { return NodeTween(MakeOn<NodeVecTween>(n, n, Prop::LocalPos, to), n, d); }
TweenHandle Move(Node* n, const vec3& to, float d) { return NodeTween(MakeOn<NodeVecTween>(n, n, Prop::WorldPos, to), n, d); }
TweenHandle Scale(Node* n, const vec3& to, float d) { return NodeTween(MakeOn<NodeVecTween>(n, n, Prop::LocalScale, to), n, d); }
TweenHandle LocalRotate(Node* n, const vec3& e, float d, RotateMode m) {
    // The target goes in both as angles and as a quaternion; FastBeyond360 reads the angles, the
    // other mode the quaternion.
    return NodeTween(MakeOn<NodeRotTween>(n, n, false, m, e, EulerDeg(e)), n, d);
}
TweenHandle LocalRotateQuat(Node* n, const quat& q, float d) {
    return NodeTween(MakeOn<NodeRotTween>(n, n, false, RotateMode::Fast, ToEulerDeg(q), q), n, d);
}
TweenHandle Rotate(Node* n, const vec3& e, float d, RotateMode m) {
    return NodeTween(MakeOn<NodeRotTween>(n, n, true, m, e, EulerDeg(e)), n, d);
}

template <class V>
static TweenHandle MakeValue(TweenManager* m, std::function<V()> g, std::function<void(V)> s, V to, float d, Node* link) {
    if (!m) return TweenHandle();
    auto* t = m->make<ValueTween<V>>(std::move(g), std::move(s), to);
    t->duration = d;
    if (link) {
        t->target = link;
        t->linked = true;
        t->link = link;
    }
    return TweenHandle(t);
}
TweenHandle Float(std::function<float()> g, std::function<void(float)> s, float to, float d, Node* link) {
    // With a null link no manager is found, so the result is an empty handle and an error is
    // logged. The overload that takes a manager needs no node.
    return MakeValue<float>(MgrFor(link), std::move(g), std::move(s), to, d, link);
}
TweenHandle Vec2(std::function<vec2()> g, std::function<void(vec2)> s, vec2 to, float d, Node* link) {
    return MakeValue<vec2>(MgrFor(link), std::move(g), std::move(s), to, d, link);
}
TweenHandle Vec3(std::function<vec3()> g, std::function<void(vec3)> s, vec3 to, float d, Node* link) {
    return MakeValue<vec3>(MgrFor(link), std::move(g), std::move(s), to, d, link);
}
TweenHandle Color(std::function<vec4()> g, std::function<void(vec4)> s, vec4 to, float d, Node* link) {
    return MakeValue<vec4>(MgrFor(link), std::move(g), std::move(s), to, d, link);
}
TweenHandle Float(TweenManager& m, std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(&m, std::move(g), std::move(s), to, d, nullptr);
}
TweenHandle Value(TweenManager& m, float from, float to, float d, std::function<void(float)> set) {
    auto* t = m.make<ValueTween<float>>(nullptr, std::move(set), to);
    // The getter is null, so startup does not overwrite this start value.
    t->from_ = from;
    t->duration = d;
    return TweenHandle(t);
}
TweenHandle DelayedCall(TweenManager& m, float seconds, std::function<void()> fn, TimeKind kind) {
    auto* t = m.make<CallTween>();
    t->duration = seconds;
    t->ease = Ease::Linear;
    t->timeKind = kind;
    // The call occupies the completion slot; OnComplete on the returned handle would replace it.
    t->onComplete = std::move(fn);
    return TweenHandle(t);
}
SequenceHandle Sequence() { return SequenceHandle(std::make_unique<fx::Sequence>()); }
SequenceHandle Sequence(TweenManager& m) { return SequenceHandle(m.make<fx::Sequence>()); }
int KillTarget(const Node* target, bool complete) {
    TweenManager* m = TweenManager::Of(target);
    return m ? m->killTarget(target, complete) : 0;
}
int KillTarget(const Component* target, bool complete) {
    TweenManager* m = target ? TweenManager::Of(target->node()) : nullptr;
    // Matches the component's own address, so tweens that still carry their node as target are not
    // found.
    return m ? m->killTarget(target, complete) : 0;
}
int KillTarget(TweenManager& m, const void* target, bool complete) { return m.killTarget(target, complete); }
}  // namespace tw

}  // namespace fx
