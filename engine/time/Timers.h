#pragma once
// One-shot and repeating timers on game or real time. A timer made during frame F fires at the
// earliest in frame F+1, once its delay has passed; a timer bound to a node dies with it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace fx {

class Timers;

class TimerHandle {
public:
    TimerHandle() = default;
    bool active() const;
    void kill();
    bool operator==(const TimerHandle& o) const { return owner_ == o.owner_ && index_ == o.index_ && gen_ == o.gen_; }

private:
    friend class Timers;
    TimerHandle(Timers* o, uint32_t i, uint32_t g) : owner_(o), index_(i), gen_(g) {}
    Timers* owner_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
};

class Timers {
public:
    explicit Timers(const Time& time) : time_(time) {}
    TimerHandle after(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Game, Node* bound = nullptr);
    TimerHandle every(double interval, std::function<void()> fn, TimeKind kind = TimeKind::Game, Node* bound = nullptr);
    void kill(const TimerHandle& h);
    bool active(const TimerHandle& h) const;
    void killAll();
    void update();
    size_t activeCount() const;

private:
    struct Slot {
        uint32_t gen = 0;
        bool live = false;
        bool repeat = false;
        TimeKind kind = TimeKind::Game;
        double start = 0, interval = 0;
        int64_t madeInFrame = 0;
        bool bound = false;
        Weak<Node> node;
        std::function<void()> fn;
    };
    TimerHandle make(double interval, std::function<void()> fn, TimeKind kind, Node* bound, bool repeat);
    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace fx
