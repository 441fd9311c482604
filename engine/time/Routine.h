#pragma once
// Step sequences that run across frames (load sequences, spawn batches), written as chained
// steps instead of coroutines. A step is polled once per frame until it reports done.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace fx {

class Routines;

class Routine {
public:
    // A step returns true when it is done; it is polled again next frame otherwise.
    using Step = std::function<bool(Routine&)>;

    // Runs a function and moves on in the same frame.
    Routine& Do(std::function<void()> fn);
    // Waits; the wait ends on the first frame at or after the time has passed (never the same frame).
    Routine& Wait(double seconds, TimeKind kind = TimeKind::Game);
    Routine& WaitUntil(std::function<bool()> cond);
    // Starts asynchronous work and waits until it calls done().
    Routine& Await(std::function<void(std::function<void()> done)> start);
    Routine& Then(Step step);
    // Puts steps right after the one running now (for loops and branches decided at run time).
    Routine& InsertNext(std::vector<Step> steps);

    void Stop();
    bool running() const { return !stopped_ && !steps_.empty(); }

private:
    friend class Routines;
    bool tick(const Time& t);
    std::deque<Step> steps_;
    std::vector<Step> inserted_;
    bool stopped_ = false;
    bool bound_ = false;
    Weak<Node> node_;
    const Time* time_ = nullptr;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Routine> r) : r_(std::move(r)) {}
    bool running() const {
        auto r = r_.lock();
        return r && r->running();
    }
    void Stop() {
        if (auto r = r_.lock()) r->Stop();
    }
    Routine* get() const { return r_.lock().get(); }

private:
    std::weak_ptr<Routine> r_;
};

class Routines {
public:
    explicit Routines(const Time& t) : time_(t) {}
    // Builds a routine (through `build`) and runs its first steps at once, up to the first wait.
    RoutineHandle Start(const std::function<void(Routine&)>& build, Node* bound = nullptr);
    void update();
    void stopAll();
    size_t count() const { return list_.size(); }

private:
    const Time& time_;
    std::vector<std::shared_ptr<Routine>> list_;
};

}  // namespace fx
