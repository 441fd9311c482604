/*
 * Runs jobs either on a worker thread each or in slices on the main thread, with one ending for
 * both. A step loop sets finished, and update then takes the job off the list, joins its worker
 * and calls its completion callback. A job that was cancelled or threw ends the same way but
 * without the callback.
 */
#include "engine/app/Jobs.h"

#include <chrono>
#include <exception>

#include "engine/log/Log.h"

namespace fx {

bool Jobs::StepOnce(Job& job) {
    try {
        return job.step();
    } catch (const std::exception& e) {
        job.failed = true;
        Log::Error(std::string("[Jobs] a job failed: ") + e.what());
    } catch (...) {
        job.failed = true;
        Log::Error("[Jobs] a job failed");
    }
    // A step that threw counts as its job's last, so the loops stop calling it; failed tells it
    // apart from success.
    return true;
}

void Jobs::RunToEnd(Job& job) {
    while (!job.cancelled.load(std::memory_order_relaxed) && !StepOnce(job)) {
    }
    // Pairs with the acquire load in update, which makes the worker's writes, failed among them,
    // visible to the main thread.
    job.finished.store(true, std::memory_order_release);
}

int Jobs::start(Step step, Done done) {
    auto job = std::make_unique<Job>();
    job->id = nextId_++;
    job->step = std::move(step);
    job->done = std::move(done);
    job->sliced = mode_ == JobMode::Sliced;
    // A job without a step has nothing to run, so the next update goes straight to its callback.
    if (!job->step) job->finished = true;
    if (!job->sliced && job->step) {
        // The worker keeps this raw pointer. It stays valid when jobs_ grows, because the vector
        // moves the owning pointers and not the jobs.
        Job* j = job.get();
        job->worker = std::thread([j] { RunToEnd(*j); });
    }
    jobs_.push_back(std::move(job));
    return jobs_.back()->id;
}

int Jobs::run(std::function<void()> work, Done done) {
    return start(
        [work = std::move(work)] {
            if (work) work();
            return true;
        },
        std::move(done));
}

void Jobs::cancel(int id) {
    for (auto& j : jobs_)
        if (j->id == id) j->cancelled = true;
}

bool Jobs::active(int id) const {
    for (const auto& j : jobs_)
        if (j->id == id) return true;
    return false;
}

void Jobs::update() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sliceSeconds_));
    bool more = true;
    while (more) {
        more = false;
        for (size_t i = 0; i < jobs_.size(); ++i) {
            Job& j = *jobs_[i];
            if (!j.sliced || j.finished.load(std::memory_order_relaxed)) continue;
            if (j.cancelled || StepOnce(j)) j.finished = true;
            else more = true;
        }
        // Checked after a whole pass, so even a budget of 0 gives each unfinished sliced job one
        // step.
        if (Clock::now() >= deadline) break;
    }

    // Callbacks run after the list is settled: a callback may start the next job.
    std::vector<std::unique_ptr<Job>> ended;
    for (size_t i = 0; i < jobs_.size();) {
        if (jobs_[i]->finished.load(std::memory_order_acquire)) {
            ended.push_back(std::move(jobs_[i]));
            jobs_.erase(jobs_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (auto& j : ended) {
        if (j->worker.joinable()) j->worker.join();
        if (!j->cancelled && !j->failed && j->done) j->done();
    }
}

void Jobs::stopAll() {
    // All flags are set before the first join, so the workers wind down side by side instead of
    // one after another.
    for (auto& j : jobs_) j->cancelled = true;
    for (auto& j : jobs_)
        if (j->worker.joinable()) j->worker.join();
    jobs_.clear();
}

}  // namespace fx
