/*
 * Runs steps that may finish later, either by chaining through runNext or by counting finished
 * continuations in asynRun. Each kind of run ends in setIsRun(false), which fires the callback.
 * Continuations capture a shared pointer to the queue when one exists, so its owner may let go in
 * mid-run.
 */
#include "game/core/QueueUtils.h"

void QueueUtils::Eenqueue(Step action) { actionList.push_back(std::move(action)); }

void QueueUtils::AddCallback(std::function<void()> cb) {
    if (!cb) return;
    if (!callback) {
        callback = std::move(cb);
        return;
    }
    callback = [first = std::move(callback), second = std::move(cb)] {
        first();
        second();
    };
}

void QueueUtils::setIsRun(bool run) {
    const bool wasRun = isRun;
    isRun = run;
    // Only a change from true to false fires the callback. isRun is already false by then, so the
    // callback may start another run.
    if (wasRun && !run) {
        auto keep = weak_from_this().lock();
        if (callback) {
            auto cb = callback;  // the callback may change the field
            cb();
        }
    }
}

void QueueUtils::asynRun(bool isSeq) {
    if (isRun) return;
    if (isSeq) {
        isRun = true;
        runNext();
        return;
    }
    // A parallel run of no steps has nothing to wait for: it finishes at once.
    isRun = true;
    finishedCount_ = 0;
    if (actionList.empty()) {
        setIsRun(false);
        return;
    }
    auto keep = weak_from_this().lock();
    auto done = [this, keep] {
        ++finishedCount_;
        if (isRun && finishedCount_ == actionList.size()) setIsRun(false);
    };
    const std::vector<Step> steps = actionList;  // a step may append more
    for (const auto& s : steps)
        if (s) s(done);
        else done();
}

void QueueUtils::runNext() {
    if (actionList.empty()) {
        setIsRun(false);
        return;
    }
    // The step leaves the list before it is called: it may call next at once, which re-enters
    // runNext and must find the following step at the front.
    Step step = std::move(actionList.front());
    actionList.erase(actionList.begin());
    auto keep = weak_from_this().lock();
    auto next = [this, keep] { runNext(); };
    if (step) step(next);
    else next();
}

void QueueUtils::syncRun() {
    isRun = true;
    const std::vector<Step> steps = actionList;
    for (const auto& s : steps)
        if (s) s([] {});
    setIsRun(false);
}
