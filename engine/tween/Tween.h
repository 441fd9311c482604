#pragma once
// Timed animation: tweens of node poses and plain values, sequences, eases, loops, callbacks.
// A tween made now starts counting on the next frame. Node tweens take the node as target (kill
// by target) and die with it. Default ease: OutQuad (sequences: Linear).
// A tween runs on the TweenManager of the App its node (or link node) lives in; one without a
// node is made on a given manager. A sequence made without a manager joins the manager of the
// first tween put into it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace fx {

class TweenManager;
class Sequence;

enum class RotateMode { Fast /* shortest path */, FastBeyond360 /* Euler angles as given, full turns */ };

class Tween : public Object {
public:
    ~Tween() override = default;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever, restarting from the start values
    TimeKind timeKind = TimeKind::Game;
    const void* target = nullptr;
    bool linked = false;
    Weak<Node> link;
    std::function<void()> onStart, onUpdate, onComplete;

    // Internal state.
    float elapsed = 0;
    int64_t madeInFrame = 0;
    bool started = false;
    bool killed = false;
    bool finished = false;
    int loopIndex = 0;
    Sequence* parent = nullptr;
    TweenManager* owner = nullptr;  // the manager that made it

    virtual void startup() {}
    virtual void apply(float eased) = 0;
    virtual bool isSequence() const { return false; }
    float totalDuration() const { return loops < 0 ? -1.0f : duration * static_cast<float>(loops); }
    // Moves to `t` seconds after the delay; returns true when finished.
    bool gotoTime(float t);
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween* t) : t_(t) {}
    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops);
    TweenHandle& SetUpdate(TimeKind kind);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetLink(Node* node);
    TweenHandle& OnStart(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnComplete(std::function<void()> fn);
    bool IsActive() const;
    float Duration() const;
    float Elapsed() const;
    // With complete: jump to the end and call the completion; without: stop where it stands.
    void Kill(bool complete = false);
    Tween* get() const { return t_.get(); }

protected:
    Weak<Tween> t_;
};

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence* s);
    // A sequence not yet on a manager: it joins the manager of the first tween added to it.
    explicit SequenceHandle(std::unique_ptr<Sequence> unplaced);
    SequenceHandle& Append(const TweenHandle& t);
    SequenceHandle& Join(const TweenHandle& t);  // beside the previous step
    SequenceHandle& Insert(float at, const TweenHandle& t);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> fn);
    SequenceHandle& InsertCallback(float at, std::function<void()> fn);
    SequenceHandle& SetEase(Ease e) { TweenHandle::SetEase(e); return *this; }
    SequenceHandle& SetLoops(int n) { TweenHandle::SetLoops(n); return *this; }
    SequenceHandle& SetUpdate(TimeKind k) { TweenHandle::SetUpdate(k); return *this; }
    SequenceHandle& SetTarget(const void* t) { TweenHandle::SetTarget(t); return *this; }
    SequenceHandle& SetLink(Node* n) { TweenHandle::SetLink(n); return *this; }
    SequenceHandle& OnComplete(std::function<void()> fn) { TweenHandle::OnComplete(std::move(fn)); return *this; }
    Sequence* sequence() const;

private:
    struct Unplaced;
    // Shared by the copies of the handle until a manager takes the sequence.
    std::shared_ptr<Unplaced> unplaced_;
    // The sequence, on the manager of `t` (placing it there first); null when they differ.
    Sequence* place(const TweenHandle& t);
};

class TweenManager {
public:
    explicit TweenManager(const Time& time) : time_(time) {}
    ~TweenManager();
    template <class T, class... Args>
    T* make(Args&&... args) {
        auto t = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = t.get();
        adopt(std::move(t));
        return raw;
    }
    // Takes a tween made elsewhere; it starts counting on the next frame.
    void adopt(std::unique_ptr<Tween> t);
    // Takes a top-level tween out of the manager (to nest it in a sequence).
    std::unique_ptr<Tween> release(Tween* t);
    void update();
    int killTarget(const void* target, bool complete = false);
    void killAll();
    size_t activeCount() const;
    // The manager of the App the node lives in; null outside an App.
    static TweenManager* Of(const Node* n);

private:
    const Time& time_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool updating_ = false;
};

// Tween makers. Node tweens run on the node's App; a value tween on its link node's App. Without
// an App there is nothing to run them: the maker logs an error and returns an empty handle.
namespace tw {
TweenHandle LocalMove(Node* n, const vec3& to, float duration);
TweenHandle Move(Node* n, const vec3& worldTo, float duration);
TweenHandle Scale(Node* n, const vec3& to, float duration);
inline TweenHandle Scale(Node* n, float to, float duration) { return Scale(n, vec3(to), duration); }
TweenHandle LocalRotate(Node* n, const vec3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotateQuat(Node* n, const quat& to, float duration);
TweenHandle Rotate(Node* n, const vec3& worldEulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float duration, Node* link = nullptr);
TweenHandle Vec2(std::function<vec2()> get, std::function<void(vec2)> set, vec2 to, float duration, Node* link = nullptr);
TweenHandle Vec3(std::function<vec3()> get, std::function<void(vec3)> set, vec3 to, float duration, Node* link = nullptr);
TweenHandle Color(std::function<vec4()> get, std::function<void(vec4)> set, vec4 to, float duration, Node* link = nullptr);
TweenHandle Float(TweenManager& m, std::function<float()> get, std::function<void(float)> set, float to, float duration);
// A plain number from `from` to `to` handed to `set`.
TweenHandle Value(TweenManager& m, float from, float to, float duration, std::function<void(float)> set);
TweenHandle DelayedCall(TweenManager& m, float seconds, std::function<void()> fn, TimeKind kind = TimeKind::Game);
SequenceHandle Sequence();
SequenceHandle Sequence(TweenManager& m);
// Kills the tweens whose target is `target`, on the App of the node or component.
int KillTarget(const Node* target, bool complete = false);
int KillTarget(const Component* target, bool complete = false);
int KillTarget(TweenManager& m, const void* target, bool complete = false);
}  // namespace tw

// ---- internals shared with the sequence implementation
class Sequence : public Tween {
public:
    Sequence() { ease = Ease::Linear; }
    struct Item {
        float at = 0;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    float lastEnd = 0;    // end of the last appended step
    float lastStart = 0;  // start of the last appended step (for Join)
    void add(float at, std::unique_ptr<Tween> t);
    void startup() override {}
    void apply(float eased) override;
    bool isSequence() const override { return true; }
    void rewind();
};

}  // namespace fx
