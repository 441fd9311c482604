#pragma once
// Background work behind one interface, so that a platform without threads runs the same jobs.
// A job is a step function that does one bounded piece of work and returns true when the job is
// done, and a completion callback that runs on the main thread between frames. Threaded mode: a
// worker thread calls the step until it says done. Sliced mode: the main thread calls the steps
// between frames until the frame's time budget is spent (at least one step of each job per
// frame). A step that only touches data its job owns gives the same result either way.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace fx {

enum class JobMode { Threaded, Sliced };

class Jobs {
public:
    using Step = std::function<bool()>;
    using Done = std::function<void()>;

    explicit Jobs(JobMode mode = JobMode::Threaded, double sliceSeconds = 0.004) : mode_(mode), sliceSeconds_(sliceSeconds) {}
    ~Jobs() { stopAll(); }
    Jobs(const Jobs&) = delete;
    Jobs& operator=(const Jobs&) = delete;

    JobMode mode() const { return mode_; }
    // Applies to jobs started afterwards.
    void setMode(JobMode mode) { mode_ = mode; }
    // Main-thread seconds per frame that sliced jobs may take; 0: one step of each job per frame.
    void setSliceSeconds(double seconds) { sliceSeconds_ = seconds < 0.0 ? 0.0 : seconds; }
    double sliceSeconds() const { return sliceSeconds_; }

    // Main thread. Starts a job and returns its id (never 0).
    int start(Step step, Done done = nullptr);
    // A job of one step, for short work that cannot be cut.
    int run(std::function<void()> work, Done done = nullptr);
    // Main thread: the job stops between two steps and its completion callback never runs.
    void cancel(int id);
    // True until the job's completion callback has run (or it was cancelled and has stopped).
    bool active(int id) const;
    size_t count() const { return jobs_.size(); }

    // Main thread, once per frame: runs sliced steps, then the callbacks of finished jobs.
    void update();
    // Stops every job between two steps and waits for the workers; no callback runs.
    void stopAll();

private:
    struct Job {
        int id = 0;
        Step step;
        Done done;
        bool sliced = false;
        bool failed = false;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
        std::thread worker;
    };
    static void RunToEnd(Job& job);
    static bool StepOnce(Job& job);
    JobMode mode_;
    double sliceSeconds_;
    int nextId_ = 1;
    std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace fx
