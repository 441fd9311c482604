/*
 * Runs callbacks on game time as routines of the App, started with this component's node.
 * Repeating callbacks are listed with their routine handle, so that an equal delegate can later
 * find and stop them. One-shot callbacks are not listed, so Unschedule and IsScheduled do not know
 * them.
 */
#include "game/core/IScheduler.h"

#include <exception>
#include <memory>

#include "engine/log/Log.h"

namespace {

// Runs a callback; a failing callback ends its own sequence only.
bool RunGuarded(const Action& action) {
    // The result tells a repeating sequence whether to go on; an exception is logged here and does
    // not reach the routine.
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        fx::Log::Error(std::string("[IScheduler] a scheduled callback failed: ") + e.what());
    } catch (...) {
        fx::Log::Error("[IScheduler] a scheduled callback failed");
    }
    return false;
}

// A wait on game time that ends on the first frame at or after `seconds`, never the same frame.
struct GameWait {
    bool started = false;
    double end = 0;
    int64_t frame = 0;
    // The first call just starts the wait. Started at time 10 in frame 100 with 0.5 seconds, it is
    // due in the first later frame whose time reaches 10.5; with 0 seconds, in frame 101.
    bool due(const fx::Time& t, double seconds) {
        if (!started) {
            started = true;
            end = t.time + seconds;
            frame = t.frameCount;
            return false;
        }
        return t.frameCount > frame && t.time + fx::kTimeEpsilon >= end;
    }
};

}  // namespace

void IScheduler::Schedule(const Action& action, float interval) {
    // A callback that is still running keeps its old interval; the new one is ignored. To change
    // it, unschedule first.
    if (IsScheduled(action)) return;
    Unschedule(action);  // an entry whose sequence ended some other way
    fx::App* a = app();
    if (!a) {
        fx::Log::Error("[IScheduler] not in a running app; nothing is scheduled");
        return;
    }
    fx::App& app = *a;
    // Shared, so that the wait's state lasts from frame to frame and is the same for each copy of
    // the closures.
    auto wait = std::make_shared<GameWait>();
    const fx::Time* time = &app.time();
    fx::RoutineHandle h = app.routines().Start(
        [this, action, interval, wait, time](fx::Routine& r) {
            r.Then([this, action, interval, wait, time](fx::Routine& self) {
                if (!wait->due(*time, interval)) return false;
                if (!RunGuarded(action)) {
                    // The sequence ends here; forgotten, so that the callback can be scheduled again.
                    Forget(&self);
                    self.Stop();
                    return true;
                }
                // The next wait starts after the callback returned.
                *wait = GameWait{};
                // This call starts the new wait from the current frame's time, so lateness is not
                // caught up: with an interval of 1, a call at 1.03 makes the next one due at 2.03.
                wait->due(*time, interval);
                return false;
            });
        },
        node());
    scheduledActions.emplace_back(action, h);
}

void IScheduler::ScheduleOnce(const Action& action, float delay) {
    fx::App* a = app();
    if (!a) {
        fx::Log::Error("[IScheduler] not in a running app; nothing is scheduled");
        return;
    }
    // Captures the callback by value and not the scheduler, and gives back no handle to cancel it
    // with.
    a->routines().Start(
        [action, delay](fx::Routine& r) {
            r.Wait(delay, fx::TimeKind::Game).Do([action] { RunGuarded(action); });
        },
        node());
}

void IScheduler::Unschedule(const Action& action) {
    // Stopping at the first match is enough, because Schedule removes an old entry before it adds
    // an equal one.
    for (size_t i = 0; i < scheduledActions.size(); ++i)
        if (scheduledActions[i].first == action) {
            scheduledActions[i].second.Stop();
            scheduledActions.erase(scheduledActions.begin() + static_cast<long>(i));
            return;
        }
}

void IScheduler::UnscheduleAllByTarget(const void* target) {
    // Anonymous callbacks have a null receiver, so a null target would match all of them.
    if (!target) return;
    // Copies are gathered first because Unschedule erases from the list being walked.
    std::vector<Action> found;
    for (const auto& [a, h] : scheduledActions)
        if (a.target() == target) found.push_back(a);
    for (const auto& a : found) Unschedule(a);
}

bool IScheduler::IsScheduled(const Action& action) const {
    // A listed entry whose routine has ended does not count as scheduled.
    for (const auto& [a, h] : scheduledActions)
        if (a == action && h.running()) return true;
    return false;
}

// Looks up by routine and not by callback, so an entry made for an equal callback under a newer
// routine is left alone.
void IScheduler::Forget(const fx::Routine* routine) {
    for (size_t i = 0; i < scheduledActions.size(); ++i)
        if (scheduledActions[i].second.get() == routine) {
            scheduledActions.erase(scheduledActions.begin() + static_cast<long>(i));
            return;
        }
}
