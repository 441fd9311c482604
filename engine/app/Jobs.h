#pragma once
// Background work behind one interface, so that a build without threads can run it in slices.
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace fx {

class Jobs {
public:
    ~Jobs() { joinAll(); }
    // Runs `work` on a worker thread. The work must only touch data it owns or guards itself.
    void run(std::function<void()> work) {
        reap();
        workers_.emplace_back(std::move(work));
    }
    void joinAll() {
        for (auto& t : workers_)
            if (t.joinable()) t.join();
        workers_.clear();
    }

private:
    void reap() {
        // Threads are joined at shutdown; keep the list from growing without bound meanwhile.
        if (workers_.size() < 16) return;
        joinAll();
    }
    std::vector<std::thread> workers_;
};

}  // namespace fx
