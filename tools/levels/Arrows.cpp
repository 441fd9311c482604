/*
 * Gives each cube of a voxel model an arrow so that the model can be taken apart, and measures how
 * given arrows peel. AssignArrows reads clear directions from a Board of 64-bit line masks; each
 * step picks a cube and a direction, clears the cube's bits and refreshes the cubes on its three
 * lines. Every choice draws from the one generator passed in, so adding or reordering draws
 * changes the result for a given seed. MeasureArrows shares none of that state: it rebuilds the
 * blocking relation from cells and directions, and AssignArrows ends by calling it for its
 * statistics.
 */
#include "Arrows.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace levels {

// Opposite directions sit side by side, y then x then z, so d <= 1 means y, d <= 3 means x and the
// rest z. Board and MeasureArrows rely on this order and on 0, 3 and 4 being the positive ones.
const int kDirVec[6][3] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

namespace {

// Nonzero when a cube lies beyond coordinate c on the line; bit c itself is left out. With bits 1,
// 2 and 4 set and c = 2, the positive side leaves bit 4 and the negative side bit 1.
uint64_t Ahead(uint64_t mask, int c, bool positive) {
    // At c = 63 the shift would be by 64, which is undefined for a 64-bit value.
    if (positive) return c >= 63 ? 0 : (mask >> (c + 1));
    return c <= 0 ? 0 : (mask & ((uint64_t{1} << c) - 1));
}

struct Board {
    int X = 0, Y = 0, Z = 0;
    std::vector<Cell> local;  // cells relative to the bounding box corner
    std::vector<int> idx;     // X*Y*Z -> cube or -1
    // One bit per coordinate, set while the cube is present. Removal clears bits here but leaves
    // idx filled, which roundVia needs.
    std::vector<uint64_t> lineX, lineY, lineZ;

    int at(int x, int y, int z) const { return idx[static_cast<size_t>((y * Z + z) * X + x)]; }

    uint64_t& line(int d, const Cell& c) {
        if (d <= 1) return lineY[static_cast<size_t>(c.x * Z + c.z)];
        if (d <= 3) return lineX[static_cast<size_t>(c.y * Z + c.z)];
        return lineZ[static_cast<size_t>(c.x * Y + c.y)];
    }
    static int coord(int d, const Cell& c) { return d <= 1 ? c.y : d <= 3 ? c.x : c.z; }
    static bool positive(int d) { return d == 0 || d == 3 || d == 4; }

    // Bit d of the result is set when no cube still present lies ahead in direction d. Only the
    // three lines through the cube are read, so a removal elsewhere cannot change it.
    int clearMask(int i) {
        int m = 0;
        const Cell& c = local[static_cast<size_t>(i)];
        for (int d = 0; d < 6; ++d)
            if (Ahead(line(d, c), coord(d, c), positive(d)) == 0) m |= 1 << d;
        return m;
    }
};

int PickBit(int mask, std::mt19937_64& rng) {
    int bits[6], n = 0;
    for (int d = 0; d < 6; ++d)
        if (mask & (1 << d)) bits[n++] = d;
    if (n == 0) return -1;
    return bits[fx::draw::Int(rng, 0, n - 1)];
}

}  // namespace

ArrowResult AssignArrows(const std::vector<Cell>& cells, const ArrowParams& params, std::mt19937_64& rng) {
    ArrowResult res;
    const int n = static_cast<int>(cells.size());
    res.dir.assign(static_cast<size_t>(n), 0);
    res.stats.cubes = n;
    if (n == 0) return res;

    Board b;
    Cell lo = cells[0], hi = cells[0];
    for (const Cell& c : cells) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    b.X = hi.x - lo.x + 1;
    b.Y = hi.y - lo.y + 1;
    b.Z = hi.z - lo.z + 1;
    // A line mask has 64 bits, so coordinates 0 to 63 are the most an axis can hold.
    if (b.X > 64 || b.Y > 64 || b.Z > 64) throw std::runtime_error("model wider than 64 cells");
    b.idx.assign(static_cast<size_t>(b.X * b.Y * b.Z), -1);
    b.lineX.assign(static_cast<size_t>(b.Y * b.Z), 0);
    b.lineY.assign(static_cast<size_t>(b.X * b.Z), 0);
    b.lineZ.assign(static_cast<size_t>(b.X * b.Y), 0);
    for (int i = 0; i < n; ++i) {
        Cell c{cells[static_cast<size_t>(i)].x - lo.x, cells[static_cast<size_t>(i)].y - lo.y,
               cells[static_cast<size_t>(i)].z - lo.z};
        b.local.push_back(c);
        int& slot = b.idx[static_cast<size_t>((c.y * b.Z + c.z) * b.X + c.x)];
        if (slot != -1) throw std::runtime_error("duplicate cell");
        slot = i;
        b.line(0, c) |= uint64_t{1} << c.y;
        b.line(2, c) |= uint64_t{1} << c.x;
        b.line(4, c) |= uint64_t{1} << c.z;
    }

    // openMask holds the directions clear in the full set and stays fixed; clear holds those clear
    // now and only gains bits. A direction in clear but not in openMask is a tunnel, opened by
    // earlier removals. since is the step at which a cube last gained a tunnel, round the peeling
    // round its arrow puts it in.
    std::vector<int> openMask(static_cast<size_t>(n)), clear(static_cast<size_t>(n)),
        since(static_cast<size_t>(n), -1), round(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        openMask[static_cast<size_t>(i)] = b.clearMask(i);
        clear[static_cast<size_t>(i)] = openMask[static_cast<size_t>(i)];
    }
    std::vector<int> remaining(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) remaining[static_cast<size_t>(i)] = i;
    std::vector<int> pos(remaining);  // index of a cube in `remaining`

    // Peeling round cube i would get with direction d: one more than the latest round among the
    // cubes in its path. Those are already removed when d is clear, so their rounds are final.
    // Blockers in rounds 0 and 2 give 3; an empty path gives 0.
    auto roundVia = [&](int i, int d) {
        const Cell& c = b.local[static_cast<size_t>(i)];
        int best = -1;
        int x = c.x + kDirVec[d][0], y = c.y + kDirVec[d][1], z = c.z + kDirVec[d][2];
        while (x >= 0 && y >= 0 && z >= 0 && x < b.X && y < b.Y && z < b.Z) {
            int j = b.at(x, y, z);
            if (j >= 0) best = std::max(best, round[static_cast<size_t>(j)]);
            x += kDirVec[d][0];
            y += kDirVec[d][1];
            z += kDirVec[d][2];
        }
        return best + 1;
    };

    int freeCount = 0;
    std::vector<int> openC, tunC;
    for (int step = 0; step < n; ++step) {
        openC.clear();
        tunC.clear();
        for (int i : remaining) {
            int cl = clear[static_cast<size_t>(i)];
            if (cl & openMask[static_cast<size_t>(i)]) openC.push_back(i);
            if (cl & ~openMask[static_cast<size_t>(i)]) tunC.push_back(i);
        }
        // Keeps the running share of free cubes near the wish. With 0.3, step 0 asks for an open
        // cube (0 < 0.3), steps 1 and 2 do not (1 < 0.6 and 1 < 0.9 fail), and step 3 does (1 <
        // 1.2).
        bool wantOpen = freeCount < params.freeShare * (step + 1);
        int pick = -1, d = -1;
        // The outermost remaining cube along an axis always has a clear direction, so both lists
        // are never empty together. With no tunnels, openC therefore has an entry to draw.
        if ((wantOpen && !openC.empty()) || tunC.empty()) {
            pick = openC[fx::draw::Index(rng, openC.size())];
            d = PickBit(clear[static_cast<size_t>(pick)] & openMask[static_cast<size_t>(pick)], rng);
            ++freeCount;
            round[static_cast<size_t>(pick)] = 0;
        } else {
            if (fx::draw::Unit(rng) < params.stack) {
                int newest = -1;
                std::vector<int> ties;
                // Every cube in tunC got its tunnel through refresh, so its since is at least 0
                // and ties ends up non-empty.
                for (int i : tunC) {
                    int s = since[static_cast<size_t>(i)];
                    if (s > newest) {
                        newest = s;
                        ties.clear();
                    }
                    if (s == newest) ties.push_back(i);
                }
                pick = ties[fx::draw::Index(rng, ties.size())];
            } else {
                pick = tunC[fx::draw::Index(rng, tunC.size())];
            }
            int mask = clear[static_cast<size_t>(pick)] & ~openMask[static_cast<size_t>(pick)];
            if (fx::draw::Unit(rng) < params.deepen) {
                int best = -1;
                int bestMask = 0;
                for (int k = 0; k < 6; ++k) {
                    if (!(mask & (1 << k))) continue;
                    int r = roundVia(pick, k);
                    if (r > best) {
                        best = r;
                        bestMask = 0;
                    }
                    if (r == best) bestMask |= 1 << k;
                }
                d = PickBit(bestMask, rng);
            } else {
                d = PickBit(mask, rng);
            }
            round[static_cast<size_t>(pick)] = roundVia(pick, d);
        }
        res.dir[static_cast<size_t>(pick)] = d;
        res.order.push_back(pick);

        // Take the cube out and refresh the cubes sharing a line with it.
        size_t at = static_cast<size_t>(pos[static_cast<size_t>(pick)]);
        // Constant-time removal: the last entry fills the gap. Taking 0 out of {0, 1, 2} leaves
        // {2, 1} with pos[2] = 0, while pos[0] keeps its old value.
        int last = remaining.back();
        remaining[at] = last;
        pos[static_cast<size_t>(last)] = static_cast<int>(at);
        remaining.pop_back();
        const Cell c = b.local[static_cast<size_t>(pick)];
        b.line(0, c) &= ~(uint64_t{1} << c.y);
        b.line(2, c) &= ~(uint64_t{1} << c.x);
        b.line(4, c) &= ~(uint64_t{1} << c.z);
        auto refresh = [&](int x, int y, int z) {
            int j = b.at(x, y, z);
            if (j < 0 || j == pick) return;
            size_t sj = static_cast<size_t>(j);
            // A removed cube is still in idx with an old pos, so it counts as present only if its
            // slot exists and still names it.
            if (pos[sj] >= static_cast<int>(remaining.size()) || remaining[static_cast<size_t>(pos[sj])] != j) return;
            int before = clear[sj] & ~openMask[sj];
            clear[sj] = b.clearMask(j);
            int after = clear[sj] & ~openMask[sj];
            // Only a newly opened tunnel renews the step; a cube that merely keeps its old ones
            // stays as old as it was.
            if (after & ~before) since[sj] = step;
        };
        for (int y = 0; y < b.Y; ++y) refresh(c.x, y, c.z);
        for (int x = 0; x < b.X; ++x) refresh(x, c.y, c.z);
        for (int z = 0; z < b.Z; ++z) refresh(c.x, c.y, z);
    }
    res.stats = MeasureArrows(cells, res.dir);
    return res;
}

// Counts the blockers of each cube, then removes all cubes with none, round after round. Cubes
// that block each other in a cycle never reach zero and stay. Coordinates have no 64-cell limit
// here, and an empty input counts as solvable with 0 rounds.
ArrowStats MeasureArrows(const std::vector<Cell>& cells, const std::vector<int>& dir, bool* solvable) {
    ArrowStats st;
    const size_t n = cells.size();
    st.cubes = static_cast<int>(n);
    // Cubes by line: for each axis, the key of the two other coordinates.
    std::map<std::tuple<int, int, int>, std::vector<std::pair<int, int>>> lines;  // (axis, a, b) -> (coord, cube)
    for (size_t i = 0; i < n; ++i) {
        const Cell& c = cells[i];
        lines[{0, c.y, c.z}].push_back({c.x, static_cast<int>(i)});
        lines[{1, c.x, c.z}].push_back({c.y, static_cast<int>(i)});
        lines[{2, c.x, c.y}].push_back({c.z, static_cast<int>(i)});
    }
    std::vector<int> blockers(n, 0);
    std::vector<std::vector<int>> frees(n);  // frees[j]: cubes that j blocks
    for (size_t i = 0; i < n; ++i) {
        int d = i < dir.size() ? dir[i] : -1;
        if (d < 0 || d > 5) {
            // The cube is entered in no frees list, so this count never drops, yet it still blocks
            // others. A dir shorter than cells ends up here too.
            blockers[i] = 1 << 20;  // never free
            continue;
        }
        const Cell& c = cells[i];
        int axis = d <= 1 ? 1 : d <= 3 ? 0 : 2;
        int sign = (d == 0 || d == 3 || d == 4) ? 1 : -1;
        int own = axis == 0 ? c.x : axis == 1 ? c.y : c.z;
        std::tuple<int, int, int> key = axis == 0 ? std::make_tuple(0, c.y, c.z)
                                        : axis == 1 ? std::make_tuple(1, c.x, c.z)
                                                    : std::make_tuple(2, c.x, c.y);
        for (const auto& [co, j] : lines[key]) {
            if (j == static_cast<int>(i)) continue;
            // Positive when the other cube lies on the arrow's side: for -x from 5, a cube at 3
            // gives (3 - 5) * -1 = 2 and blocks.
            if ((co - own) * sign > 0) {
                ++blockers[i];
                frees[static_cast<size_t>(j)].push_back(static_cast<int>(i));
            }
        }
    }
    std::vector<int> current;
    for (size_t i = 0; i < n; ++i)
        if (blockers[i] == 0) current.push_back(static_cast<int>(i));
    st.freeAtStart = static_cast<int>(current.size());
    size_t removed = 0;
    while (!current.empty()) {
        ++st.rounds;
        // Cubes freed now wait for the next round; adding them to current would merge rounds and
        // spoil the count.
        std::vector<int> next;
        for (int j : current) {
            ++removed;
            for (int i : frees[static_cast<size_t>(j)])
                if (--blockers[static_cast<size_t>(i)] == 0) next.push_back(i);
        }
        current.swap(next);
    }
    if (solvable) *solvable = removed == n;
    return st;
}

}  // namespace levels
