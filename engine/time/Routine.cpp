/*
 * Runs queued steps across frames, several in one frame until one has to wait. Routines::Start
 * builds a routine and ticks it at once; update() then ticks it each time until its queue is empty
 * or it is stopped. Steps may insert others or stop their own routine, so tick() checks for both
 * after every step.
 */
#include "engine/time/Routine.h"

#include <algorithm>

namespace fx {

Routine& Routine::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

Routine& Routine::Do(std::function<void()> fn) {
    return Then([fn = std::move(fn)](Routine&) {
        if (fn) fn();
        return true;
    });
}

Routine& Routine::Wait(double seconds, TimeKind kind) {
    struct State {
        bool started = false;
        double end = 0;
        int64_t frame = 0;
    };
    // tick() calls a copy of the step, so progress must live in shared state to last between
    // polls.
    auto st = std::make_shared<State>();
    return Then([st, seconds, kind](Routine& r) {
        const Time& t = *r.time_;
        if (!st->started) {
            st->started = true;
            // The clock starts when the step is first polled, not when the chain is built.
            st->end = t.now(kind) + seconds;
            st->frame = t.frameCount;
            return false;
        }
        // The frame test makes even a wait of 0 seconds last until a later frame.
        return t.frameCount > st->frame && t.now(kind) + kTimeEpsilon >= st->end;
    });
}

Routine& Routine::WaitUntil(std::function<bool()> cond) {
    return Then([cond = std::move(cond)](Routine&) { return cond(); });
}

Routine& Routine::Await(std::function<void(std::function<void()> done)> start) {
    struct State {
        bool started = false;
        bool done = false;
    };
    auto st = std::make_shared<State>();
    return Then([st, start = std::move(start)](Routine&) {
        if (!st->started) {
            // start() may call done() before it returns; the step then finishes in the same poll.
            st->started = true;
            // With a weak reference, a done() that comes after the step is gone does nothing.
            std::weak_ptr<State> w = st;
            start([w] {
                if (auto s = w.lock()) s->done = true;
            });
        }
        return st->done;
    });
}

Routine& Routine::InsertNext(std::vector<Step> steps) {
    for (auto& s : steps) inserted_.push_back(std::move(s));
    return *this;
}

void Routine::Stop() {
    stopped_ = true;
    steps_.clear();
    inserted_.clear();
}

// Returns true while a step is waiting, false once the routine has finished or stopped.
bool Routine::tick(const Time& t) {
    time_ = &t;
    // Run steps until one waits; a step may insert steps after itself or stop the routine.
    while (!stopped_ && !steps_.empty()) {
        // bound_ tells a routine whose node is gone from one that never had a node.
        if (bound_ && !node_) {
            Stop();
            break;
        }
        Step step = steps_.front();  // copy: the step may clear the queue
        const bool done = step(*this);
        // Stop() has emptied the queue, so there is nothing left to pop.
        if (stopped_) break;
        if (!done) {
            // Inserted steps go after the current one even when it keeps waiting.
            for (auto it = inserted_.rbegin(); it != inserted_.rend(); ++it) steps_.insert(steps_.begin() + 1, std::move(*it));
            inserted_.clear();
            return true;
        }
        steps_.pop_front();
        // Pushing to the front in reverse keeps the order: inserted A, B run as A, B, ahead of the
        // older steps.
        for (auto it = inserted_.rbegin(); it != inserted_.rend(); ++it) steps_.push_front(std::move(*it));
        inserted_.clear();
    }
    return false;
}

RoutineHandle Routines::Start(const std::function<void(Routine&)>& build, Node* bound) {
    auto r = std::make_shared<Routine>();
    r->time_ = &time_;
    if (bound) {
        r->bound_ = true;
        r->node_ = bound;
    }
    build(*r);
    list_.push_back(r);
    RoutineHandle h{r};
    r->tick(time_);
    return h;
}

void Routines::update() {
    // Routines started by a step have had their first tick in Start(), so they wait for the next
    // update.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        auto r = list_[i];  // keep alive while it runs
        if (r->running()) r->tick(time_);
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& r) { return !r->running(); }), list_.end());
}

void Routines::stopAll() {
    for (auto& r : list_) r->Stop();
    list_.clear();
}

}  // namespace fx
