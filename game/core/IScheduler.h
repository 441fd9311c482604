#pragma once
// Delays and repeats on game time. Sequences belong to the scheduler's object, which survives
// scene loads, so they keep running across scene changes.
#include <utility>
#include <vector>

#include "engine/time/Routine.h"
#include "game/core/Delegate.h"
#include "game/core/Singleton.h"

class IScheduler : public StageAllSceneSingletonVisible<IScheduler> {
public:
    static const char* ClassFullName() { return "Core.Utils.IScheduler"; }

    // Repeats `action` every `interval` game seconds; an equal callback already scheduled keeps
    // its first schedule.
    void Schedule(const Action& action, float interval);
    // Calls `action` once after `delay` game seconds, always on a later frame. Not cancellable.
    void ScheduleOnce(const Action& action, float delay);
    void Unschedule(const Action& action);
    // Cancels every repeating schedule whose receiver is exactly `target`.
    void UnscheduleAllByTarget(const void* target);
    bool IsScheduled(const Action& action) const;

    std::vector<std::pair<Action, fx::RoutineHandle>> scheduledActions;

private:
    void Forget(const fx::Routine* routine);
};
