#pragma once
// Internal helpers of SolvableGenerator: exact and fast forms of the peeling rule.
// On a fine grid (every coordinate a multiple of 1/16, small range) two positions share a line
// exactly when their other two coordinates are equal, which allows dense arrays; elsewhere a hash
// of line cells gives the candidates and the exact pair rule decides.
#include <glm/vec3.hpp>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GridFrame {
public:
    // True when the positions fit a dense grid of bounded size.
    bool fit(const std::vector<glm::vec3>& pos) {
        if (pos.empty()) return false;
        for (int k = 0; k <= 4; ++k) {
            const float scale = static_cast<float>(1 << k);
            bool ok = true;
            int lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
            for (const glm::vec3& p : pos) {
                for (int a = 0; a < 3; ++a) {
                    const float s = p[a] * scale;
                    if (!std::isfinite(s) || std::abs(s) > 1048576.0f || s != std::floor(s)) {
                        ok = false;
                        break;
                    }
                    const int v = static_cast<int>(s);
                    lo[a] = v < lo[a] ? v : lo[a];
                    hi[a] = v > hi[a] ? v : hi[a];
                }
                if (!ok) break;
            }
            if (!ok) continue;
            int64_t volume = 1;
            for (int a = 0; a < 3; ++a) {
                dim_[a] = hi[a] - lo[a] + 1;
                lo_[a] = lo[a];
                volume *= dim_[a];
            }
            const int64_t cap = std::max<int64_t>(4096, 64 * static_cast<int64_t>(pos.size()));
            if (volume > cap || volume > (int64_t(1) << 22)) return false;
            scale_ = scale;
            stride_[0] = 1;
            stride_[1] = dim_[0];
            stride_[2] = dim_[0] * dim_[1];
            volume_ = static_cast<int>(volume);
            return true;
        }
        return false;
    }
    int cell(const glm::vec3& p) const {
        int c = 0;
        for (int a = 0; a < 3; ++a) c += (static_cast<int>(p[a] * scale_) - lo_[a]) * stride_[a];
        return c;
    }
    int coord(int c, int a) const { return (c / stride_[a]) % dim_[a]; }
    int dim(int a) const { return dim_[a]; }
    int stride(int a) const { return stride_[a]; }
    int volume() const { return volume_; }

private:
    float scale_ = 1;
    int lo_[3] = {0, 0, 0}, dim_[3] = {1, 1, 1}, stride_[3] = {1, 1, 1};
    int volume_ = 0;
};

// Directions on the grid: axis and sign of 0..5; 6 marks a direction outside 0..5 (never blocked).
inline int DirAxis(int d) { return d == 0 || d == 1 ? 1 : d == 2 || d == 3 ? 0 : 2; }
inline int DirSign(int d) { return d == 0 || d == 3 || d == 4 ? 1 : -1; }

class SolvableGrid {
public:
    explicit SolvableGrid(const GridFrame& f) : f_(f), dir_(static_cast<size_t>(f.volume()), kEmpty), mark_(dir_.size(), 0) {}
    void clear() {
        std::fill(dir_.begin(), dir_.end(), kEmpty);
        count_ = 0;
    }
    void place(int c, int d) {
        if (dir_[static_cast<size_t>(c)] == kEmpty) ++count_;
        dir_[static_cast<size_t>(c)] = static_cast<int8_t>(d >= 0 && d < 6 ? d : 6);
    }
    void remove(int c) {
        if (dir_[static_cast<size_t>(c)] != kEmpty) --count_;
        dir_[static_cast<size_t>(c)] = kEmpty;
    }

    // Peels everything with per-line linked lists: a cell is free when it is the last occupied cell
    // of its line in its direction, and taking a cell out can only free its line neighbours.
    bool peelAll() {
        const size_t n = dir_.size();
        for (int a = 0; a < 3; ++a) {
            prev_[a].assign(n, -1);
            next_[a].assign(n, -1);
        }
        for (int a = 0; a < 3; ++a) {
            const int st = f_.stride(a), len = f_.dim(a);
            for (int base = 0; base < f_.volume(); ++base) {
                if (f_.coord(base, a) != 0) continue;
                int last = -1;
                for (int i = 0, c = base; i < len; ++i, c += st) {
                    if (dir_[static_cast<size_t>(c)] == kEmpty) continue;
                    prev_[a][static_cast<size_t>(c)] = last;
                    if (last >= 0) next_[a][static_cast<size_t>(last)] = c;
                    last = c;
                }
            }
        }
        std::vector<int> queue;
        queue.reserve(static_cast<size_t>(count_));
        for (int c = 0; c < f_.volume(); ++c) {
            const int d = dir_[static_cast<size_t>(c)];
            if (d == kEmpty) continue;
            if (d == 6 || end(c, DirAxis(d), DirSign(d))) queue.push_back(c);
        }
        size_t taken = 0;
        while (taken < queue.size()) {
            const int c = queue[taken++];
            for (int a = 0; a < 3; ++a) {
                const int p = prev_[a][static_cast<size_t>(c)], q = next_[a][static_cast<size_t>(c)];
                if (p >= 0) next_[a][static_cast<size_t>(p)] = q;
                if (q >= 0) prev_[a][static_cast<size_t>(q)] = p;
                // p became the last on the + side, q the last on the - side.
                if (p >= 0 && q < 0 && DirAxis(dir_[static_cast<size_t>(p)]) == a && dir_[static_cast<size_t>(p)] != 6 &&
                    DirSign(dir_[static_cast<size_t>(p)]) > 0)
                    queue.push_back(p);
                if (q >= 0 && p < 0 && DirAxis(dir_[static_cast<size_t>(q)]) == a && dir_[static_cast<size_t>(q)] != 6 &&
                    DirSign(dir_[static_cast<size_t>(q)]) < 0)
                    queue.push_back(q);
            }
        }
        return static_cast<int>(taken) == count_;
    }

    // With the placed cells solvable: stays solvable after placing `c` with `d`?
    bool canAdd(int c, int d) {
        if (d < 0 || d >= 6) return true;
        ++stamp_;
        const int markA = stamp_;
        bool anyA = false;
        // Cells whose arrow runs into c.
        for (int a = 0; a < 3; ++a) {
            const int st = f_.stride(a), at = f_.coord(c, a), len = f_.dim(a);
            for (int i = 0, x = c - at * st; i < len; ++i, x += st) {
                if (i == at) continue;
                const int dx = dir_[static_cast<size_t>(x)];
                if (dx == kEmpty || dx == 6 || DirAxis(dx) != a) continue;
                if ((DirSign(dx) > 0) == (i < at)) {
                    mark_[static_cast<size_t>(x)] = markA;
                    anyA = true;
                }
            }
        }
        if (!anyA) return true;
        ++stamp_;
        const int seen = stamp_;
        stack_.clear();
        bool cycle = false;
        auto visitAhead = [&](int from, int dd) {
            const int a = DirAxis(dd), s = DirSign(dd), st = f_.stride(a) * s;
            const int at = f_.coord(from, a);
            const int steps = s > 0 ? f_.dim(a) - 1 - at : at;
            for (int i = 0, x = from + st; i < steps; ++i, x += st) {
                const int dx = dir_[static_cast<size_t>(x)];
                if (dx == kEmpty) continue;
                int& m = mark_[static_cast<size_t>(x)];
                if (m == markA) {
                    cycle = true;
                    return;
                }
                if (m == seen) continue;
                m = seen;
                if (dx != 6) stack_.push_back(x);
            }
        };
        visitAhead(c, d);
        while (!cycle && !stack_.empty()) {
            const int q = stack_.back();
            stack_.pop_back();
            visitAhead(q, dir_[static_cast<size_t>(q)]);
        }
        return !cycle;
    }

private:
    static constexpr int8_t kEmpty = -1;
    bool end(int c, int a, int s) const { return (s > 0 ? next_[a][static_cast<size_t>(c)] : prev_[a][static_cast<size_t>(c)]) < 0; }
    const GridFrame& f_;
    std::vector<int8_t> dir_;
    std::vector<int> mark_;
    std::vector<int> prev_[3], next_[3];
    std::vector<int> stack_;
    int stamp_ = 0;
    int count_ = 0;
};

// Cells of lines along axis `a` (keyed by the other two coordinates, 0.05 wide): candidates for
// the 0.01 line rule come from the 3x3 cells around a position.
class LineCellIndex {
public:
    void build(const std::vector<glm::vec3>& pos, int a) {
        a_ = a;
        cells_.clear();
        cells_.reserve(pos.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            int64_t u, v;
            if (cellOf(pos[i], u, v)) cells_[key(u, v)].push_back(static_cast<int>(i));
        }
    }
    template <class F>
    void forCandidates(const glm::vec3& p, F&& f) const {
        int64_t u, v;
        if (!cellOf(p, u, v)) return;
        for (int64_t du = -1; du <= 1; ++du)
            for (int64_t dv = -1; dv <= 1; ++dv) {
                auto it = cells_.find(key(u + du, v + dv));
                if (it == cells_.end()) continue;
                for (int j : it->second) f(j);
            }
    }

private:
    static int64_t cellCoord(float x) {
        const double c = std::floor(static_cast<double>(x) * 20.0);
        const double lim = 1099511627776.0;  // far coordinates share a cell; the exact rule decides
        return static_cast<int64_t>(c < -lim ? -lim : c > lim ? lim : c);
    }
    bool cellOf(const glm::vec3& p, int64_t& u, int64_t& v) const {
        const float pu = p[(a_ + 1) % 3], pv = p[(a_ + 2) % 3];
        if (!std::isfinite(pu) || !std::isfinite(pv)) return false;  // never within 0.01 of anything
        u = cellCoord(pu);
        v = cellCoord(pv);
        return true;
    }
    // Colliding keys only add candidates.
    static uint64_t key(int64_t u, int64_t v) { return static_cast<uint64_t>(u) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(v); }
    int a_ = 0;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};
