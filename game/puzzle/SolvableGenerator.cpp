#include "game/puzzle/SolvableGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "game/puzzle/SolvableGrid.h"

const glm::vec3 SolvableGenerator::DirVecs[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// ---------------------------------------------------------------- PKey

std::string PKey::ToString() const {
    auto num = [](float v) {
        char buf[48];
        for (int p = 6; p <= 9; ++p) {
            std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
            if (std::strtof(buf, nullptr) == v) break;
        }
        return std::string(buf);
    };
    return "(" + num(x) + "," + num(y) + "," + num(z) + ")";
}

int32_t PKey::GetHashCode() const {
    // Equal floats must hash equal: 0 and -0 share one hash.
    auto h = [](float f) -> uint32_t {
        if (f == 0.0f) return 0u;
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    };
    const uint32_t v = ((17u * 31u + h(x)) * 31u + h(y)) * 31u + h(z);
    return static_cast<int32_t>(v);
}

// ---------------------------------------------------------------- the rule

namespace {
glm::vec3 DirVec(int d) { return d >= 0 && d < 6 ? SolvableGenerator::DirVecs[d] : glm::vec3(0.0f); }

int AxisOf(const glm::vec3& dir) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(dir[i]) > 0.01f) return i;
    return -1;
}

// q lies ahead of p along dir (axis `a`): the rule of IsBlocked for one pair.
inline bool Ahead(const glm::vec3& p, const glm::vec3& dir, int a, const glm::vec3& q) {
    const glm::vec3 d = q - p;
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    return std::abs(d[u]) < 0.01f && std::abs(d[v]) < 0.01f && d[a] / dir[a] > 0.0f;
}
}  // namespace

bool SolvableGenerator::IsBlocked(const glm::vec3& pos, const glm::vec3& dir, const PKeySet& occupied) {
    const int a = AxisOf(dir);
    if (a < 0) return false;
    const PKey self(pos);
    for (const PKey& q : occupied) {
        if (q == self) continue;
        if (Ahead(pos, dir, a, q.ToV3())) return true;
    }
    return false;
}

// ---------------------------------------------------------------- fast CanSolve

namespace {
// Positions that are not on a fine grid: count the blockers of every position through a hash of
// line cells, then peel with a work queue (a position is taken once its count reaches zero).
bool CanSolveGeneral(const std::vector<glm::vec3>& pos, const std::vector<int>& dirs) {
    const size_t n = pos.size();
    LineCellIndex index[3];
    for (int a = 0; a < 3; ++a) index[a].build(pos, a);
    std::vector<int> count(n, 0);
    std::vector<std::vector<int>> blocks(n);  // blocks[j]: positions that j blocks
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 dir = DirVec(dirs[i]);
        const int a = AxisOf(dir);
        if (a < 0) continue;
        const PKey self(pos[i]);
        index[a].forCandidates(pos[i], [&](int j) {
            if (static_cast<size_t>(j) == i || PKey(pos[static_cast<size_t>(j)]) == self) return;
            if (Ahead(pos[i], dir, a, pos[static_cast<size_t>(j)])) {
                ++count[i];
                blocks[static_cast<size_t>(j)].push_back(static_cast<int>(i));
            }
        });
    }
    std::vector<int> queue;
    queue.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (count[i] == 0) queue.push_back(static_cast<int>(i));
    size_t removed = 0;
    while (removed < queue.size()) {
        const int j = queue[removed++];
        for (int r : blocks[static_cast<size_t>(j)])
            if (--count[static_cast<size_t>(r)] == 0) queue.push_back(r);
    }
    return removed == n;
}
}  // namespace

namespace {
void Entry(const std::pair<const PKey, int>& e, float v[3], int& d) {
    v[0] = e.first.x;
    v[1] = e.first.y;
    v[2] = e.first.z;
    d = e.second;
}
void Entry(const SolvableGenerator::Arrow& e, float v[3], int& d) {
    v[0] = e.pos.x;
    v[1] = e.pos.y;
    v[2] = e.pos.z;
    d = e.dir;
}

// Four lanes (x, y, z and an idle zero) so that the three coordinates go through one set of
// operations; the compiler's generic vectors keep this portable.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
template <class To, class From>
To Bits(const From& f) {
    To t;
    std::memcpy(&t, &f, sizeof t);
    return t;
}

// The common case in one sweep over the entries: every coordinate a whole number of sixteenths
// well inside float precision (so that every difference is exact), on a lattice with lines of at
// most 64 cells. Gives each entry in sixteenths with its direction, and where the grid starts.
template <class Entries>
bool WholeSixteenthsGrid(const Entries& cfg, GridFrame& frame, std::vector<std::array<int, 4>>& cells, GridOrigin& origin) {
    cells.resize(cfg.size());
    I4 good = {-1, -1, -1, -1}, lo = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, hi = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    I4 first = {0, 0, 0, 0}, differ = {0, 0, 0, 0};  // differ: low bits in which some coordinate differs from the first one's
    const I4 noSign = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    const F4 limit = {4194304.0f, 4194304.0f, 4194304.0f, 4194304.0f};
    size_t i = 0;
    for (const auto& e : cfg) {
        float v[3];
        int d;
        Entry(e, v, d);
        const F4 t = F4{v[0], v[1], v[2], 0.0f} * 16.0f;
        const I4 inside = Bits<F4>(Bits<I4>(t) & noSign) < limit;  // false for what is not finite
        const F4 kept = Bits<F4>(Bits<I4>(t) & inside);
        const I4 m = __builtin_convertvector(kept, I4);
        good &= inside & static_cast<I4>(__builtin_convertvector(m, F4) == t);
        if (i == 0) first = m;
        differ |= m ^ first;
        const I4 below = m < lo, above = m > hi;
        lo = (m & below) | (lo & ~below);
        hi = (m & above) | (hi & ~above);
        I4 cell = m;
        cell[3] = d;
        std::memcpy(cells[i].data(), &cell, sizeof cells[i]);
        ++i;
    }
    const bool ok = (good[0] & good[1] & good[2]) != 0;
    int32_t lo3[3] = {lo[0], lo[1], lo[2]}, hi3[3] = {hi[0], hi[1], hi[2]};
    const int32_t differ3 = differ[0] | differ[1] | differ[2];
    if (!ok) return false;
    // Positions that agree in their last j bits of sixteenths lie on steps of 2^j / 16.
    const int k = (differ3 & 15) == 0 ? 0 : 4 - std::countr_zero(static_cast<unsigned>(differ3 & 15));
    const int shift = 4 - k;
    int span[3];
    for (int a = 0; a < 3; ++a) span[a] = (hi3[a] - lo3[a]) >> shift;
    if (!frame.setLattice(lo3, k, span, cfg.size()) || !SolvableGrid::Fits64(frame)) return false;
    for (int a = 0; a < 3; ++a) origin.lo[a] = lo3[a];
    origin.shift = shift;  // applied as the grid is filled
    return true;
}

// Buffers that serve the next call on the same thread.
struct CanSolveBuffers {
    SolvableGrid grid;
    std::vector<std::array<int, 4>> cells;  // lattice units and direction
    std::vector<std::array<int, 3>> at;
    std::vector<glm::vec3> pos;
    std::vector<int> dirs;
};
thread_local CanSolveBuffers tBuffers;
}  // namespace

bool SolvableGenerator::CanSolve(const Assignment& cfg) {
    if (cfg.size() < 2) return true;
    auto& [grid, cells, at, pos, dirs] = tBuffers;
    GridFrame frame;
    GridOrigin origin;
    if (WholeSixteenthsGrid(cfg, frame, cells, origin)) {
        grid.resetBits(frame);
        bool repeated = false;  // distinct keys are distinct cells
        return grid.peelBits(cells, repeated, origin);
    }
    pos.clear();
    dirs.clear();
    for (const auto& [k, d] : cfg) {
        pos.push_back(k.ToV3());
        dirs.push_back(d);
    }
    if (frame.fit(pos, &at)) {
        if (SolvableGrid::Fits64(frame)) {
            grid.resetBits(frame);
            cells.resize(at.size());
            for (size_t i = 0; i < at.size(); ++i) cells[i] = {at[i][0], at[i][1], at[i][2], dirs[i]};
            bool repeated = false;
            return grid.peelBits(cells, repeated, GridOrigin());
        }
        grid.reset(frame, false);
        for (size_t i = 0; i < pos.size(); ++i) grid.place(frame.cell(at[i]), dirs[i]);
        return grid.peelAll();
    }
    return CanSolveGeneral(pos, dirs);
}

bool SolvableGenerator::CanSolve(const std::vector<Arrow>& arrows) {
    if (arrows.size() < 2) return true;
    {
        auto& [grid, cells, at, pos, dirs] = tBuffers;
        GridFrame frame;
        GridOrigin origin;
        if (WholeSixteenthsGrid(arrows, frame, cells, origin)) {
            grid.resetBits(frame);
            bool repeated = false;
            const bool ok = grid.peelBits(cells, repeated, origin);
            if (!repeated) return ok;
        }
    }
    // Off the common lattice, or a position listed twice: as the map that takes them in turn.
    Assignment cfg;
    cfg.reserve(arrows.size());
    for (const Arrow& a : arrows) cfg[PKey(a.pos)] = a.dir;
    return CanSolve(cfg);
}

// ---------------------------------------------------------------- TryGenerate

namespace {
template <class Solvable>
bool Generate(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts, const std::function<bool()>& shouldStop,
              std::mt19937_64& rng, Solvable&& canAdd) {
    result.clear();
    if (maxAttempts <= 0) return false;
    std::vector<glm::vec3> work = positions;
    std::vector<int> chosen(work.size());
    std::vector<int> dirs;  // refilled for every position, allocated once
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        if (shouldStop && shouldStop()) return false;
        SolvableGenerator::Shuffle(work, rng);
        canAdd.reset(work.size());
        bool ok = true;
        for (size_t i = 0; i < work.size(); ++i) {
            if (shouldStop && shouldStop()) return false;
            dirs.assign({0, 1, 2, 3, 4, 5});
            SolvableGenerator::Shuffle(dirs, rng);
            bool placed = false;
            for (int d : dirs) {
                if (canAdd.tryAdd(work[i], d)) {
                    chosen[i] = d;
                    placed = true;
                    break;
                }
            }
            if (!placed) {
                ok = false;
                break;
            }
        }
        if (ok) {
            result = canAdd.take(work, chosen);
            return true;
        }
    }
    return false;
}

// Off the grid: set the direction, check the whole assignment, take it back on failure.
struct WholeCheck {
    Assignment cfg;
    void reset(size_t n) {
        cfg = Assignment();
        cfg.reserve(n);
    }
    bool tryAdd(const glm::vec3& p, int d) {
        const PKey k(p);
        cfg[k] = d;
        if (SolvableGenerator::CanSolve(cfg)) return true;
        cfg.erase(k);
        return false;
    }
    Assignment take(const std::vector<glm::vec3>&, const std::vector<int>&) { return std::move(cfg); }
};

// On a grid: adding one position to a solvable set makes it unsolvable exactly when the new
// position closes a cycle of "must leave before", so only that search is done.
struct GridCheck {
    const GridFrame& frame;
    SolvableGrid grid;
    explicit GridCheck(const GridFrame& f) : frame(f) { grid.reset(f, true); }
    void reset(size_t) { grid.clear(); }
    bool tryAdd(const glm::vec3& p, int d) {
        const int c = frame.cell(p);
        grid.unplace(c);  // a position listed twice is assigned again
        return grid.tryPlace(c, d);
    }
    // The map built by the same steps as taking back the earlier entry of a position and then
    // setting it, one position after the other, so that it comes out as it always did.
    Assignment take(const std::vector<glm::vec3>& work, const std::vector<int>& chosen) {
        Assignment cfg;
        cfg.reserve(work.size());
        for (size_t i = 0; i < work.size(); ++i) {
            const PKey k(work[i]);
            cfg.erase(k);
            cfg[k] = chosen[i];
        }
        return cfg;
    }
};

uint64_t SystemSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}
}  // namespace

bool SolvableGenerator::TryGenerate(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                                    const std::function<bool()>& shouldStop) {
    return TryGenerate(positions, result, maxAttempts, shouldStop, SystemSeed());
}

bool SolvableGenerator::TryGenerate(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                                    const std::function<bool()>& shouldStop, uint64_t seed) {
    std::mt19937_64 rng(seed);
    GridFrame frame;
    if (frame.fit(positions)) return Generate(positions, result, maxAttempts, shouldStop, rng, GridCheck(frame));
    return Generate(positions, result, maxAttempts, shouldStop, rng, WholeCheck{});
}
