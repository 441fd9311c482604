/*
 * Looks for a solvable set of arrows through repeated Step calls, whose outcome Finish stores for
 * Poll to pick up on another thread. The caller must stop stepping once Step returns true.
 */
#include "game/aids/RefreshSearch.h"

#include <utility>

RefreshSearch::Generator RefreshSearch::DefaultGenerator() {
    return [](const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts, const std::function<bool()>& shouldStop,
              uint64_t seed) { return SolvableGenerator::TryGenerate(positions, result, maxAttempts, shouldStop, seed); };
}

RefreshSearch::RefreshSearch(std::vector<glm::vec3> positions, int maxAttempts, uint64_t seed, Generator generator)
    : _positions(std::move(positions)), _maxAttempts(maxAttempts), _seed(seed), _generator(generator ? std::move(generator) : DefaultGenerator()) {}

bool RefreshSearch::Step() {
    if (!_running.load()) return true;
    if (_attempt >= _maxAttempts) {
        Finish(std::nullopt);
        return true;
    }
    Assignment result;
    const std::function<bool()> stop = [this] { return !_running.load(std::memory_order_relaxed); };
    // The attempt number shifts the seed, so a failed attempt is not repeated: seed 100 gives 100,
    // 101, 102.
    const bool ok = _generator(_positions, result, 1, stop, _seed + static_cast<uint64_t>(_attempt));
    ++_attempt;
    // A stop during the attempt discards its result, even a good one, and Poll keeps returning
    // false.
    if (!_running.load()) return true;
    if (ok) {
        Finish(std::move(result));
        return true;
    }
    if (_attempt >= _maxAttempts) {
        Finish(std::nullopt);
        return true;
    }
    return false;
}

void RefreshSearch::Finish(std::optional<Assignment> result) {
    std::lock_guard<std::mutex> guard(_lock);
    // Set for a failure too, which tells an empty answer from an unfinished search.
    _resultReady = true;
    _pendingResult = std::move(result);
}

bool RefreshSearch::Poll(std::optional<Assignment>& result) {
    std::lock_guard<std::mutex> guard(_lock);
    if (!_resultReady) return false;
    result = std::move(_pendingResult);
    return true;
}
