#pragma once
// A list of steps that each report completion through a continuation, run one after the other
// (the list is consumed) or all at once; `callback` fires once when a run finishes.
// Build it with std::make_shared when no owner keeps it alive: each continuation then holds it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QueueUtils : public std::enable_shared_from_this<QueueUtils> {
public:
    using Continuation = std::function<void()>;
    using Step = std::function<void(Continuation)>;

    explicit QueueUtils(std::string taskName = "") : taskName(std::move(taskName)) {}

    void Eenqueue(Step action);
    // Starts a run unless one is in progress.
    void asynRun(bool isSeq);
    // Runs every step now with a continuation that does nothing; such steps finish before returning.
    void syncRun();
    // Adds a completion callback after the ones already set.
    void AddCallback(std::function<void()> cb);

    bool IsRun() const { return isRun; }
    void setIsRun(bool run);

    std::vector<Step> actionList;
    std::string taskName;
    std::function<void()> callback;

private:
    void runNext();
    bool isRun = false;
    size_t finishedCount_ = 0;
};
