#pragma once
// The solvable generator's check and search in their plain forms: peeling one free position per
// full pass, and the search checking the whole assignment at every step. The fast forms must give
// the same answers (tests) and are timed beside these (benchmarks).
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "game/puzzle/SolvableGenerator.h"

namespace puzzletest {

inline bool CanSolveLiteral(const Assignment& cfg) {
    std::vector<std::pair<PKey, int>> left(cfg.begin(), cfg.end());
    PKeySet occupied;
    for (const auto& [k, d] : left) occupied.insert(k);
    while (!left.empty()) {
        size_t found = left.size();
        for (size_t i = 0; i < left.size(); ++i) {
            const int d = left[i].second;
            const glm::vec3 dir = d >= 0 && d < 6 ? SolvableGenerator::DirVecs[d] : glm::vec3(0.0f);
            if (!SolvableGenerator::IsBlocked(left[i].first.ToV3(), dir, occupied)) {
                found = i;
                break;
            }
        }
        if (found == left.size()) return false;
        occupied.erase(left[found].first);
        left.erase(left.begin() + static_cast<long>(found));
    }
    return true;
}

// The seeded search of SolvableGenerator::TryGenerate with CanSolveLiteral as its check; the same
// seed gives the same answer.
inline bool TryGenerateLiteral(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                               const std::function<bool()>& shouldStop, uint64_t seed) {
    result.clear();
    if (maxAttempts <= 0) return false;
    std::mt19937_64 rng(seed);
    std::vector<glm::vec3> work = positions;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        if (shouldStop && shouldStop()) return false;
        SolvableGenerator::Shuffle(work, rng);
        Assignment cfg;
        cfg.reserve(work.size());
        bool ok = true;
        for (const glm::vec3& p : work) {
            if (shouldStop && shouldStop()) return false;
            std::vector<int> dirs{0, 1, 2, 3, 4, 5};
            SolvableGenerator::Shuffle(dirs, rng);
            bool placed = false;
            for (int d : dirs) {
                const PKey k(p);
                cfg[k] = d;
                if (CanSolveLiteral(cfg)) {
                    placed = true;
                    break;
                }
                cfg.erase(k);
            }
            if (!placed) {
                ok = false;
                break;
            }
        }
        if (ok) {
            result = std::move(cfg);
            return true;
        }
    }
    return false;
}

// The "must leave before" graph of cells on an integer grid, searched plainly: the literal twin of
// the generator's placement check with its kept order (SolvableGrid::tryPlace).
struct GridGraphLiteral {
    struct Cell {
        int at[3];
        int dir;  // outside 0..5: points nowhere
    };
    std::map<int, Cell> cells;  // by grid cell number

    // `u` lies ahead of `v` along v's direction: u must leave before v.
    static bool Ahead(const Cell& u, const Cell& v) {
        if (v.dir < 0 || v.dir > 5) return false;
        const glm::vec3 d = SolvableGenerator::DirVecs[v.dir];
        int along = 0;
        for (int k = 0; k < 3; ++k) {
            const int step = static_cast<int>(d[k]), diff = u.at[k] - v.at[k];
            if (step == 0 && diff != 0) return false;
            along += step * diff;
        }
        return along > 0;
    }
    // Adding `c` keeps the cells solvable unless a cell it blocks must, through others, leave
    // before a cell ahead of it.
    bool CanAdd(const Cell& c) const {
        std::vector<int> stack;
        std::map<int, bool> seen;
        for (const auto& [id, y] : cells)
            if (Ahead(c, y)) {
                stack.push_back(id);
                seen[id] = true;
            }
        while (!stack.empty()) {
            const Cell& y = cells.at(stack.back());
            stack.pop_back();
            if (Ahead(y, c)) return false;
            for (const auto& [id, z] : cells)
                if (!seen[id] && Ahead(y, z)) {
                    seen[id] = true;
                    stack.push_back(id);
                }
        }
        return true;
    }
};

}  // namespace puzzletest
