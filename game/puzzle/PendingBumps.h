#pragma once
// The delayed bumps of collision chains, listed by the cube they will bump, so that a cube that
// leaves or a revive can call them off.
#include <unordered_map>
#include <vector>

#include "engine/time/Timers.h"

namespace fx {
class Node;
}

class PendingBumps {
public:
    void Add(const fx::Node* cube, fx::TimerHandle timer) { _timers[cube].push_back(std::move(timer)); }
    // Kills and forgets the bumps waiting for one cube.
    void Cancel(const fx::Node* cube) {
        auto it = _timers.find(cube);
        if (it == _timers.end()) return;
        for (auto& t : it->second) t.kill();
        _timers.erase(it);
    }
    void CancelAll() {
        for (auto& [n, list] : _timers)
            for (auto& t : list) t.kill();
        _timers.clear();
    }
    // The bumps still to come.
    size_t Active() const {
        size_t n = 0;
        for (const auto& [k, list] : _timers)
            for (const auto& t : list) n += t.active() ? 1 : 0;
        return n;
    }

private:
    std::unordered_map<const fx::Node*, std::vector<fx::TimerHandle>> _timers;
};
