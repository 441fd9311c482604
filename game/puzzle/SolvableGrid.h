#pragma once
// Internal helpers of SolvableGenerator: exact and fast forms of the peeling rule.
// On a lattice (every coordinate the cluster's own minimum plus a multiple of 1/16, small range)
// two positions share a line exactly when their other two coordinates are equal, which allows
// dense arrays; elsewhere a hash of line cells gives the candidates and the exact pair rule decides.
#include <glm/vec3.hpp>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

class GridFrame {
public:
    // True when the positions fit a dense grid of bounded size, anchored at their minimum. With
    // `at`, also gives the grid coordinates of every position.
    bool fit(const std::vector<glm::vec3>& pos, std::vector<std::array<int, 3>>* at = nullptr) {
        if (pos.empty()) return false;
        float lo[3] = {pos[0].x, pos[0].y, pos[0].z};
        for (const glm::vec3& p : pos)
            for (int a = 0; a < 3; ++a) lo[a] = p[a] < lo[a] ? p[a] : lo[a];
        for (int a = 0; a < 3; ++a)
            if (!std::isfinite(lo[a])) return false;
        // The finest lattice step that any offset from the minimum needs (1, 1/2 .. 1/16).
        int k = 0;
        int64_t hi[3] = {0, 0, 0};
        if (at) at->resize(pos.size());
        if (!wholeSixteenths(pos, lo, at, k, hi)) {
            // The minimum in sixteenths when it is a whole number of them (else -1: the exact sum).
            int32_t lo16[3];
            for (int a = 0; a < 3; ++a) lo16[a] = Sixteenths(lo[a]);
            for (size_t i = 0; i < pos.size(); ++i)
                for (int a = 0; a < 3; ++a) {
                    int64_t sixteenths;
                    int need;
                    if (!offset(pos[i][a], lo[a], lo16[a], sixteenths, need)) return false;
                    k = need > k ? need : k;
                    hi[a] = sixteenths > hi[a] ? sixteenths : hi[a];
                    if (at) (*at)[i][a] = static_cast<int>(sixteenths);
                }
        }
        scale_ = static_cast<double>(1 << k);
        int64_t volume = 1;
        for (int a = 0; a < 3; ++a) {
            lo_[a] = lo[a];
            dim_[a] = static_cast<int>(hi[a] >> (4 - k)) + 1;
            volume *= dim_[a];
        }
        const int64_t cap = std::max<int64_t>(4096, 64 * static_cast<int64_t>(pos.size()));
        if (volume > cap || volume > (int64_t(1) << 22)) return false;
        stride_[0] = 1;
        stride_[1] = dim_[0];
        stride_[2] = dim_[0] * dim_[1];
        volume_ = static_cast<int>(volume);
        if (at)
            for (auto& c : *at)
                for (int a = 0; a < 3; ++a) c[a] >>= 4 - k;
        return true;
    }
    // The frame of a lattice already found: minimum in sixteenths, 2^k steps a unit, and the
    // extent in steps. False when the grid would be too big (as for fit).
    bool setLattice(const int32_t lo16[3], int k, const int span[3], size_t count) {
        scale_ = static_cast<double>(1 << k);
        int64_t volume = 1;
        for (int a = 0; a < 3; ++a) {
            lo_[a] = lo16[a] / 16.0;
            dim_[a] = span[a] + 1;
            volume *= dim_[a];
        }
        const int64_t cap = std::max<int64_t>(4096, 64 * static_cast<int64_t>(count));
        if (volume > cap || volume > (int64_t(1) << 22)) return false;
        stride_[0] = 1;
        stride_[1] = dim_[0];
        stride_[2] = dim_[0] * dim_[1];
        volume_ = static_cast<int>(volume);
        return true;
    }
    // The cell of a position that `fit` was given.
    int cell(const glm::vec3& p) const {
        int c = 0;
        for (int a = 0; a < 3; ++a) c += static_cast<int>((static_cast<double>(p[a]) - lo_[a]) * scale_) * stride_[a];
        return c;
    }
    int cell(const std::array<int, 3>& at) const { return at[0] * stride_[0] + at[1] * stride_[1] + at[2] * stride_[2]; }
    int coord(int c, int a) const { return (c / stride_[a]) % dim_[a]; }
    int dim(int a) const { return dim_[a]; }
    int stride(int a) const { return stride_[a]; }
    int volume() const { return volume_; }

private:
    // x - lo when it is exact (no rounding at all) and a whole number of 1/16 steps, with the
    // number of halvings it needs: then distinct coordinates lie at least 1/16 apart, far beyond
    // the 0.01 of the rule, and equal steps mean equal floats.
    // The common case in one sweep without early exits: every coordinate a whole number of
    // sixteenths well inside float precision, so that all offsets are exact integers.
    static bool wholeSixteenths(const std::vector<glm::vec3>& pos, const float lo[3], std::vector<std::array<int, 3>>* at, int& k, int64_t hi[3]) {
        float lo16[3];
        for (int a = 0; a < 3; ++a) {
            lo16[a] = lo[a] * 16.0f;
            if (!(std::abs(lo16[a]) < 4194304.0f) || lo16[a] != static_cast<float>(static_cast<int32_t>(lo16[a]))) return false;
        }
        bool ok = true;
        int32_t bits = 0, top[3] = {0, 0, 0};
        for (size_t i = 0; i < pos.size(); ++i)
            for (int a = 0; a < 3; ++a) {
                const float t = pos[i][a] * 16.0f;
                const bool inside = std::abs(t) < 4194304.0f;  // also false for what is not finite
                const auto m = static_cast<int32_t>(inside ? t : 0.0f);
                ok &= inside && static_cast<float>(m) == t;
                const int32_t off = m - static_cast<int32_t>(lo16[a]);
                bits |= off;
                top[a] = off > top[a] ? off : top[a];
                if (at) (*at)[i][a] = off;
            }
        if (!ok) return false;
        k = (bits & 15) == 0 ? 0 : 4 - std::countr_zero(static_cast<unsigned>(bits & 15));
        for (int a = 0; a < 3; ++a) hi[a] = top[a];
        return true;
    }
    // x in sixteenths when that is a whole number below 2^24 in size (then exact), else -1 (also
    // for what is not finite).
    static int32_t Sixteenths(float x) {
        const float t = x * 16.0f;
        if (!(std::abs(t) < 16777216.0f)) return -1;
        const auto m = static_cast<int32_t>(t);
        return static_cast<float>(m) == t && m != -1 ? m : -1;
    }
    static bool offset(float x, float lo, int32_t lo16, int64_t& sixteenths, int& need) {
        if (lo16 != -1) {
            const int32_t m = Sixteenths(x);
            if (m != -1) {
                sixteenths = static_cast<int64_t>(m) - lo16;
                if (sixteenths > 16777216) return false;
                const unsigned frac = static_cast<unsigned>(sixteenths & 15);
                need = frac == 0 ? 0 : 4 - std::countr_zero(frac);
                return true;
            }
        }
        if (!std::isfinite(x)) return false;
        const double p = x, b = -static_cast<double>(lo);
        const double s = p + b;
        const double bb = s - p;
        if ((p - (s - bb)) + (b - bb) != 0.0) return false;  // the rounding error of the sum, exactly
        if (s > 1048576.0) return false;
        const double t = s * 16.0;
        sixteenths = static_cast<int64_t>(t);
        if (static_cast<double>(sixteenths) != t) return false;
        const unsigned frac = static_cast<unsigned>(sixteenths & 15);
        need = frac == 0 ? 0 : 4 - std::countr_zero(frac);
        return true;
    }
    double lo_[3] = {0, 0, 0};
    double scale_ = 1;
    int dim_[3] = {1, 1, 1}, stride_[3] = {1, 1, 1};
    int volume_ = 0;
};

// Directions on the grid: axis and sign of 0..5; 6 marks a direction outside 0..5 (never blocked).
inline int DirAxis(int d) { return d == 0 || d == 1 ? 1 : d == 2 || d == 3 ? 0 : 2; }
inline int DirSign(int d) { return d == 0 || d == 3 || d == 4 ? 1 : -1; }
// Bit 2a (+) or 2a + 1 (-) of each direction, for "points which way along axis a".
inline constexpr uint8_t kDirBits[256] = {1 << 2, 1 << 3, 1 << 1, 1 << 0, 1 << 4, 1 << 5, 0};  // the rest (empty) 0

// Where raw lattice units start and how many low bits they carry below one grid step.
struct GridOrigin {
    int32_t lo[3] = {0, 0, 0};
    int shift = 0;
};

class SolvableGrid {
public:
    // Takes the frame's shape; keeps the buffers it already has. Only tryPlace needs `search`.
    void reset(const GridFrame& f, bool search) {
        f_ = f;
        const size_t n = static_cast<size_t>(f.volume());
        dir_.assign(n, kEmpty);
        mark_.assign(n, 0);
        ord_.resize(n);
        lprev_.resize(n);
        lnext_.resize(n);
        head_ = tail_ = -1;
        stamp_ = 0;
        masks_ = search && Fits64(f);
        if (!search && Fits64(f))
            for (int a = 0; a < 3; ++a)
                for (auto* m : {&occ_[a], &plus_[a], &minus_[a]}) m->assign(static_cast<size_t>(f.volume() / f.dim(a)), 0);
        if (masks_) {
            geo_.resize(n);
            for (int c = 0; c < f.volume(); ++c) {
                const int x = f.coord(c, 0), y = f.coord(c, 1), z = f.coord(c, 2);
                geo_[static_cast<size_t>(c)] = {{static_cast<uint32_t>(y + z * f.dim(1)), static_cast<uint32_t>(x + z * f.dim(0)),
                                                 static_cast<uint32_t>(x + y * f.dim(0))},
                                                {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z)}};
            }
            for (int a = 0; a < 3; ++a) {
                at_[a].resize(n);
                for (int c = 0; c < f.volume(); ++c) at_[a][static_cast<size_t>(c)] = static_cast<uint8_t>(f.coord(c, a));
                const size_t lines = static_cast<size_t>(f.volume() / f.dim(a));
                for (auto* m : {&occ_[a], &plus_[a], &minus_[a]}) m->assign(lines, 0);
            }
        }
        count_ = 0;
    }
    void clear() {
        std::fill(dir_.begin(), dir_.end(), kEmpty);
        head_ = tail_ = -1;
        count_ = 0;
        if (masks_)
            for (int a = 0; a < 3; ++a)
                for (auto* m : {&occ_[a], &plus_[a], &minus_[a]}) std::fill(m->begin(), m->end(), 0);
    }
    void place(int c, int d) {
        if (dir_[static_cast<size_t>(c)] == kEmpty) ++count_;
        if (masks_) setBits(c, false);
        dir_[static_cast<size_t>(c)] = static_cast<int8_t>(d >= 0 && d < 6 ? d : 6);
        if (masks_) setBits(c, true);
    }

    // Peels cells placed with placeAt, when every line is at most 64 long: per line a bit set of
    // the occupied cells; a cell is free when no bit lies beyond it in its direction, and taking
    // a cell out can only free the new first and last cells of its three lines.
    static bool Fits64(const GridFrame& f) { return f.dim(0) <= 64 && f.dim(1) <= 64 && f.dim(2) <= 64; }
    // Only what peelBits uses: the frame and cleared line bit sets.
    void resetBits(const GridFrame& f) {
        f_ = f;
        for (int a = 0; a < 3; ++a)
            for (auto* m : {&occ_[a], &plus_[a], &minus_[a]}) m->assign(static_cast<size_t>(f.volume() / f.dim(a)), 0);
    }
    // Places every cell with its direction and peels them all. `cells` holds a position in raw
    // lattice units (the grid coordinate is (unit - lo) >> shift) and a direction each.
    // A cell can only ever become free once (when it turns into the end of its own line in its
    // direction), so the queue needs no marks and holds at most one entry a cell. It holds the
    // grid coordinates packed 8 bits each: the lines follow from them in a few operations, which
    // costs less than storing and reloading them per cell. `repeated` tells that two positions
    // share a cell (the answer then means nothing).
    bool peelBits(const std::vector<std::array<int, 4>>& cells, bool& repeated, const GridOrigin& o) {
        const uint32_t d0 = static_cast<uint32_t>(f_.dim(0)), d1 = static_cast<uint32_t>(f_.dim(1));
        const size_t n = cells.size();
        packed_.resize(n);
        // Plain pointers: the stores below would otherwise make every vector reload.
        uint64_t* const occ[3] = {occ_[0].data(), occ_[1].data(), occ_[2].data()};
        uint64_t* const plus[3] = {plus_[0].data(), plus_[1].data(), plus_[2].data()};
        uint64_t* const minus[3] = {minus_[0].data(), minus_[1].data(), minus_[2].data()};
        uint32_t* const queue = packed_.data();
        size_t queued = 0;
        uint64_t twice = 0;
        for (size_t i = 0; i < n; ++i) {
            const std::array<int, 4>& e = cells[i];
            const auto x = static_cast<uint32_t>((e[0] - o.lo[0]) >> o.shift), y = static_cast<uint32_t>((e[1] - o.lo[1]) >> o.shift),
                       z = static_cast<uint32_t>((e[2] - o.lo[2]) >> o.shift);
            const int d = e[3];
            const uint32_t l0 = y + z * d1, l1 = x + z * d0, l2 = x + y * d0;
            twice |= occ[0][l0] & (uint64_t(1) << x);
            occ[0][l0] |= uint64_t(1) << x;
            occ[1][l1] |= uint64_t(1) << y;
            occ[2][l2] |= uint64_t(1) << z;
            if (d >= 0 && d < 6) {
                const int a = DirAxis(d);
                const uint32_t l = a == 0 ? l0 : a == 1 ? l1 : l2;
                const uint32_t k = a == 0 ? x : a == 1 ? y : z;
                (DirSign(d) > 0 ? plus : minus)[a][l] |= uint64_t(1) << k;
            } else {
                queue[queued++] = x | y << 8 | z << 16;  // never blocked
            }
        }
        repeated = twice != 0;
        // The first free cells: the ends of every line that point out of it. Lines run in the
        // order of their numbers: the lower other axis inside, the higher outside.
        for (int a = 0; a < 3; ++a) {
            const int inner = a == 0 ? 1 : 0, outer = a == 2 ? 1 : 2;
            const int shift = 8 * a;
            size_t l = 0;
            for (uint32_t j = 0; j < static_cast<uint32_t>(f_.dim(outer)); ++j)
                for (uint32_t i = 0; i < static_cast<uint32_t>(f_.dim(inner)); ++i, ++l) {
                    const uint64_t m = occ[a][l];
                    if (!m) continue;
                    const uint32_t base = i << (8 * inner) | j << (8 * outer);
                    const auto top = static_cast<uint32_t>(63 - std::countl_zero(m)), bottom = static_cast<uint32_t>(std::countr_zero(m));
                    if ((plus[a][l] >> top) & 1) queue[queued++] = base | top << shift;
                    if ((minus[a][l] >> bottom) & 1) queue[queued++] = base | bottom << shift;
                }
        }
        size_t taken = 0;
        while (taken < queued) {
            const uint32_t p = queue[taken++];
            const uint32_t k[3] = {p & 255, (p >> 8) & 255, p >> 16};
            const uint32_t line[3] = {k[1] + k[2] * d1, k[0] + k[2] * d0, k[0] + k[1] * d0};
            for (int a = 0; a < 3; ++a) {
                const uint32_t l = line[a];
                uint64_t& m = occ[a][l];
                m &= ~(uint64_t(1) << k[a]);
                if (!m) continue;
                // When p was the last cell on the + side, the new last frees if it points +; the
                // same on the - side.
                const int shift = 8 * a;
                const uint32_t base = p & ~(uint32_t(255) << shift);
                if ((m >> k[a]) == 0) {  // bit k[a] is already clear
                    const auto top = static_cast<uint32_t>(63 - std::countl_zero(m));
                    if ((plus[a][l] >> top) & 1) queue[queued++] = base | top << shift;
                }
                if ((m & ((uint64_t(1) << k[a]) - 1)) == 0) {
                    const auto bottom = static_cast<uint32_t>(std::countr_zero(m));
                    if ((minus[a][l] >> bottom) & 1) queue[queued++] = base | bottom << shift;
                }
            }
        }
        return taken == n;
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
            const int b = (a + 1) % 3, e = (a + 2) % 3;
            const int st = f_.stride(a), len = f_.dim(a);
            for (int i = 0; i < f_.dim(b); ++i)
                for (int j = 0; j < f_.dim(e); ++j) {
                    int last = -1;
                    for (int k = 0, c = i * f_.stride(b) + j * f_.stride(e); k < len; ++k, c += st) {
                        if (dir_[static_cast<size_t>(c)] == kEmpty) continue;
                        prev_[a][static_cast<size_t>(c)] = last;
                        if (last >= 0) next_[a][static_cast<size_t>(last)] = c;
                        last = c;
                    }
                }
        }
        queue_.clear();
        for (int c = 0; c < f_.volume(); ++c) {
            const int d = dir_[static_cast<size_t>(c)];
            if (d == kEmpty) continue;
            if (d == 6 || end(c, DirAxis(d), DirSign(d))) queue_.push_back(c);
        }
        size_t taken = 0;
        while (taken < queue_.size()) {
            const int c = queue_[taken++];
            for (int a = 0; a < 3; ++a) {
                const int p = prev_[a][static_cast<size_t>(c)], q = next_[a][static_cast<size_t>(c)];
                if (p >= 0) next_[a][static_cast<size_t>(p)] = q;
                if (q >= 0) prev_[a][static_cast<size_t>(q)] = p;
                // p became the last on the + side, q the last on the - side.
                if (p >= 0 && q < 0 && PointsAlong(dir_[static_cast<size_t>(p)], a, 1)) queue_.push_back(p);
                if (q >= 0 && p < 0 && PointsAlong(dir_[static_cast<size_t>(q)], a, -1)) queue_.push_back(q);
            }
        }
        return static_cast<int>(taken) == count_;
    }

    // With the placed cells solvable: places `c` with `d` when they stay solvable, and says so.
    // The placed cells are kept in a list in which each may leave before the next ("must leave
    // before" runs forwards). Only a cycle through c makes the set unsolvable, and such a cycle
    // runs from a cell that c blocks to a cell ahead of c inside the stretch of the list between
    // them, so only that stretch is searched; the cells found there move to just behind c.
    bool tryPlace(int c, int d) {
        const int dd = d >= 0 && d < 6 ? d : 6;
        // Cells whose arrow runs into c must leave after it: the nearest on each side of each
        // line is enough, since every farther one must leave after that one (it points the same
        // way, at it), lies later in the list and is reached from it.
        const int markAfter = ++stamp_;
        int64_t lb = INT64_MAX;
        after_.clear();
        forAfterNearest(c, [&](int x) {
            mark_[static_cast<size_t>(x)] = markAfter;
            after_.push_back(x);
            lb = std::min(lb, ord_[static_cast<size_t>(x)]);
        });
        // Cells ahead of c must leave before it.
        const int markBefore = ++stamp_;
        int64_t ub = INT64_MIN;
        int last = -1;  // the latest of them in the list
        bool cycle = false;
        if (dd != 6)
            forAhead(c, dd, [&](int x) {
                int& m = mark_[static_cast<size_t>(x)];
                if (m == markAfter) cycle = true;
                m = markBefore;
                if (ord_[static_cast<size_t>(x)] > ub) {
                    ub = ord_[static_cast<size_t>(x)];
                    last = x;
                }
            });
        if (cycle) return false;
        if (last < 0) {
            place(c, dd);
            const int first = head_;
            linkAfter(c, -1);
            ord_[static_cast<size_t>(c)] = first < 0 ? 0 : ord_[static_cast<size_t>(first)] - kGap;
            return true;
        }
        if (after_.empty() || ub < lb) {
            place(c, dd);
            linkAfter(c, last);
            spread(last, 1);
            return true;
        }
        // Cells that must leave after c, forwards from those it blocks, up to the latest cell
        // ahead of c: reaching a cell ahead of c closes a cycle.
        const int seen = ++stamp_;
        stack_.clear();
        fwd_.clear();
        for (int x : after_)
            if (ord_[static_cast<size_t>(x)] <= ub && mark_[static_cast<size_t>(x)] != seen) {
                mark_[static_cast<size_t>(x)] = seen;
                stack_.push_back(x);
            }
        while (!stack_.empty() && !cycle) {
            const int y = stack_.back();
            stack_.pop_back();
            fwd_.push_back(y);
            const size_t from = stack_.size();
            forAfterNearest(y, [&](int z) {
                int& m = mark_[static_cast<size_t>(z)];
                if (m == markBefore) cycle = true;
                if (m == seen || ord_[static_cast<size_t>(z)] > ub) return;
                m = seen;
                stack_.push_back(z);
            });
            // The latest of them first: a cycle ends at a cell ahead of c, late in the list, and
            // is found sooner that way.
            for (size_t i = from + 1; i < stack_.size(); ++i)
                for (size_t j = i; j > from && ord_[static_cast<size_t>(stack_[j - 1])] > ord_[static_cast<size_t>(stack_[j])]; --j)
                    std::swap(stack_[j - 1], stack_[j]);
        }
        if (cycle) return false;
        // c goes just behind the latest cell ahead of it, the cells found follow c in their order.
        place(c, dd);
        std::sort(fwd_.begin(), fwd_.end(), [&](int x, int y) { return ord_[static_cast<size_t>(x)] < ord_[static_cast<size_t>(y)]; });
        linkAfter(c, last);
        int at = c;
        for (int x : fwd_) {
            unlink(x);
            linkAfter(x, at);
            at = x;
        }
        spread(last, static_cast<int>(fwd_.size()) + 1);
        return true;
    }
    // Takes back a cell placed by tryPlace.
    void unplace(int c) {
        if (dir_[static_cast<size_t>(c)] == kEmpty) return;
        unlink(c);
        if (masks_) setBits(c, false);
        dir_[static_cast<size_t>(c)] = kEmpty;
        --count_;
    }

private:
    static constexpr int8_t kEmpty = -1;
    static constexpr int64_t kGap = int64_t(1) << 32;
    static bool PointsAlong(int d, int a, int s) { return d != 6 && DirAxis(d) == a && DirSign(d) == s; }
    bool end(int c, int a, int s) const { return (s > 0 ? next_[a][static_cast<size_t>(c)] : prev_[a][static_cast<size_t>(c)]) < 0; }

    // Per line of each axis (all lines at most 64 long), bit sets of the occupied cells and of
    // those pointing + and - along the line, so that a walk along a line visits only its hits.
    size_t lineOf(int c, int a) const { return geo_[static_cast<size_t>(c)].line[a]; }
    void setBits(int c, bool on) {
        const int d = dir_[static_cast<size_t>(c)];
        if (d == kEmpty) return;
        for (int a = 0; a < 3; ++a) {
            const size_t line = lineOf(c, a);
            const uint64_t bit = uint64_t(1) << at_[a][static_cast<size_t>(c)];
            auto apply = [&](uint64_t& m) { m = on ? m | bit : m & ~bit; };
            apply(occ_[a][line]);
            if (PointsAlong(d, a, 1)) apply(plus_[a][line]);
            if (PointsAlong(d, a, -1)) apply(minus_[a][line]);
        }
    }
    template <class F>
    void forBits(uint64_t m, int base, int stride, F&& f) const {
        while (m) {
            const int i = std::countr_zero(m);
            m &= m - 1;
            f(base + i * stride);
        }
    }
    static uint64_t Below(int at) { return (uint64_t(1) << at) - 1; }
    static uint64_t Above(int at) { return ~uint64_t(1) << at; }  // also 0 for 63

    // Occupied cells ahead of `from` along `d`.
    template <class F>
    void forAhead(int from, int d, F&& f) const {
        if (masks_) {
            const int a = DirAxis(d), at = at_[a][static_cast<size_t>(from)];
            const uint64_t m = occ_[a][lineOf(from, a)] & (DirSign(d) > 0 ? Above(at) : Below(at));
            forBits(m, from - at * f_.stride(a), f_.stride(a), f);
            return;
        }
        const int a = DirAxis(d), s = DirSign(d), st = f_.stride(a) * s;
        const int at = f_.coord(from, a);
        const int steps = s > 0 ? f_.dim(a) - 1 - at : at;
        for (int i = 0, x = from + st; i < steps; ++i, x += st)
            if (dir_[static_cast<size_t>(x)] != kEmpty) f(x);
    }
    // Occupied cells whose arrow runs into `c`.
    template <class F>
    void forAfter(int c, F&& f) const {
        if (masks_) {
            for (int a = 0; a < 3; ++a) {
                const int at = at_[a][static_cast<size_t>(c)];
                const size_t line = lineOf(c, a);
                const int base = c - at * f_.stride(a);
                forBits(plus_[a][line] & Below(at), base, f_.stride(a), f);
                forBits(minus_[a][line] & Above(at), base, f_.stride(a), f);
            }
            return;
        }
        for (int a = 0; a < 3; ++a) {
            const int st = f_.stride(a), at = f_.coord(c, a), len = f_.dim(a);
            for (int i = 0, x = c - at * st; i < len; ++i, x += st) {
                if (i == at) continue;
                const int dx = dir_[static_cast<size_t>(x)];
                if (dx == kEmpty || dx == 6 || DirAxis(dx) != a) continue;
                if ((DirSign(dx) > 0) == (i < at)) f(x);
            }
        }
    }

    // Enough of forAfter for a search that follows "must leave after" onwards: on each side of
    // each line only the nearest cell pointing at `c`, since every farther one must leave after
    // that one anyway (it points the same way, at it), and so comes later in the list too.
    template <class F>
    void forAfterNearest(int c, F&& f) const {
        if (!masks_) return forAfter(c, f);
        const Geo g = geo_[static_cast<size_t>(c)];
        for (int a = 0; a < 3; ++a) {
            const int at = g.at[a];
            const int st = f_.stride(a), base = c - at * st;
            if (const uint64_t p = plus_[a][g.line[a]] & Below(at)) f(base + (63 - std::countl_zero(p)) * st);
            if (const uint64_t m = minus_[a][g.line[a]] & Above(at)) f(base + std::countr_zero(m) * st);
        }
    }

    // The order list: links and labels (labels grow along the list).
    void unlink(int c) {
        const int p = lprev_[static_cast<size_t>(c)], n = lnext_[static_cast<size_t>(c)];
        (p >= 0 ? lnext_[static_cast<size_t>(p)] : head_) = n;
        (n >= 0 ? lprev_[static_cast<size_t>(n)] : tail_) = p;
    }
    // Links c after `p` (-1: at the head).
    void linkAfter(int c, int p) {
        const int n = p >= 0 ? lnext_[static_cast<size_t>(p)] : head_;
        lprev_[static_cast<size_t>(c)] = p;
        lnext_[static_cast<size_t>(c)] = n;
        (p >= 0 ? lnext_[static_cast<size_t>(p)] : head_) = c;
        (n >= 0 ? lprev_[static_cast<size_t>(n)] : tail_) = c;
    }
    // Labels the `k` cells that follow `p` evenly between p and the cell after them; when there
    // is no room left, labels the whole list afresh.
    void spread(int p, int k) {
        int n = p;
        for (int i = 0; i < k; ++i) n = lnext_[static_cast<size_t>(n)];
        n = lnext_[static_cast<size_t>(n)];
        const int64_t lo = ord_[static_cast<size_t>(p)];
        const int64_t hi = n >= 0 ? ord_[static_cast<size_t>(n)] : lo + (k + 1) * kGap;
        const int64_t step = (hi - lo) / (k + 1);
        if (step < 1) {
            int64_t l = 0;
            for (int x = head_; x >= 0; x = lnext_[static_cast<size_t>(x)], l += kGap) ord_[static_cast<size_t>(x)] = l;
            return;
        }
        int x = lnext_[static_cast<size_t>(p)];
        for (int i = 1; i <= k; ++i, x = lnext_[static_cast<size_t>(x)]) ord_[static_cast<size_t>(x)] = lo + i * step;
    }

    GridFrame f_;
    std::vector<int8_t> dir_;
    std::vector<int> mark_;
    std::vector<int64_t> ord_;
    std::vector<int> lprev_, lnext_;
    bool masks_ = false;
    std::vector<uint8_t> at_[3];
    // Per cell its line and place along each axis, together: the search reads them per cell.
    struct Geo {
        uint32_t line[3];
        uint8_t at[3];
    };
    std::vector<Geo> geo_;
    std::vector<uint64_t> occ_[3], plus_[3], minus_[3];
    int head_ = -1, tail_ = -1;
    std::vector<int> prev_[3], next_[3];
    std::vector<int> queue_, stack_, after_, fwd_;
    std::vector<uint32_t> packed_;  // peelBits' queue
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
