#pragma once
// The refresh's search for new arrows, one generator attempt per step, so that a worker thread
// and the slices between frames run the same work. The worker writes the answer under `_lock`;
// the main thread reads it under the same lock. `_running` is the cancellation signal.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/puzzle/SolvableGenerator.h"

class RefreshSearch {
public:
    // One attempt (maxAttempts 1) from a given seed; the stop test may end it early.
    using Generator = std::function<bool(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                                         const std::function<bool()>& shouldStop, uint64_t seed)>;
    static Generator DefaultGenerator();

    RefreshSearch(std::vector<glm::vec3> positions, int maxAttempts, uint64_t seed, Generator generator);

    // Worker side: one attempt; true when the search is over (an answer, no attempts left, or
    // stopped). The answer is written under the lock.
    bool Step();
    // Main side: true once the search is over, handing over the answer (nothing when it failed).
    bool Poll(std::optional<Assignment>& result);
    void Stop() { _running.store(false); }
    bool Running() const { return _running.load(); }
    int Attempts() const { return _attempt; }

private:
    void Finish(std::optional<Assignment> result);

    const std::vector<glm::vec3> _positions;
    const int _maxAttempts;
    const uint64_t _seed;
    const Generator _generator;
    int _attempt = 0;  // worker only
    std::atomic<bool> _running{true};
    std::mutex _lock;
    bool _resultReady = false;
    std::optional<Assignment> _pendingResult;
};
