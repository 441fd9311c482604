/*
 * Keeps timers in reusable slots and fires the due ones from update(). A handle names a slot and
 * its generation, so it stops matching once the slot is reused. Callbacks may make or kill timers,
 * so update() takes the function out of the slot before calling it.
 */
#include "engine/time/Timers.h"

namespace fx {

bool TimerHandle::active() const { return owner_ && owner_->active(*this); }
void TimerHandle::kill() {
    if (owner_) owner_->kill(*this);
}

TimerHandle Timers::make(double interval, std::function<void()> fn, TimeKind kind, Node* bound, bool repeat) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[i];
    // A handle of generation 1 stays inactive after its slot is reused as generation 2.
    s.gen++;
    s.live = true;
    s.repeat = repeat;
    s.kind = kind;
    s.start = time_.now(kind);
    s.interval = interval;
    s.madeInFrame = time_.frameCount;
    s.bound = bound != nullptr;
    s.node = bound;
    s.fn = std::move(fn);
    return TimerHandle(this, i, s.gen);
}

TimerHandle Timers::after(double seconds, std::function<void()> fn, TimeKind kind, Node* bound) {
    return make(seconds, std::move(fn), kind, bound, false);
}

TimerHandle Timers::every(double interval, std::function<void()> fn, TimeKind kind, Node* bound) {
    return make(interval, std::move(fn), kind, bound, true);
}

bool Timers::active(const TimerHandle& h) const {
    return h.owner_ == this && h.index_ < slots_.size() && slots_[h.index_].live && slots_[h.index_].gen == h.gen_;
}

void Timers::kill(const TimerHandle& h) {
    // Stale or repeated kills end here; otherwise a slot could enter free_ twice.
    if (!active(h)) return;
    Slot& s = slots_[h.index_];
    s.live = false;
    s.fn = nullptr;
    free_.push_back(h.index_);
}

void Timers::killAll() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) kill(TimerHandle(this, i, slots_[i].gen));
}

size_t Timers::activeCount() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s.live ? 1 : 0;
    return n;
}

void Timers::update() {
    const size_t n = slots_.size();  // timers made by callbacks wait for the next frame
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.live) continue;
        if (s.bound && !s.node) {
            kill(TimerHandle(this, i, s.gen));
            continue;
        }
        // A callback may reuse a freed slot below n; the frame number holds that timer back too.
        if (s.madeInFrame >= time_.frameCount) continue;
        if (time_.now(s.kind) - s.start + kTimeEpsilon < s.interval) continue;
        const uint32_t gen = s.gen;
        if (s.repeat) {
            // Restarts from now, so lateness is not made up: an interval of 1 that fires at 1.02
            // is next due at 2.02.
            s.start = time_.now(s.kind);
            std::function<void()> fn = s.fn;  // the callback may kill its own timer
            if (fn) fn();
        } else {
            std::function<void()> fn = std::move(s.fn);
            // The slot is freed before the call, so the callback sees its timer as inactive and
            // may reuse the slot.
            kill(TimerHandle(this, i, gen));
            if (fn) fn();
        }
    }
}

}  // namespace fx
