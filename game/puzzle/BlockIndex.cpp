#include "game/puzzle/BlockIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "game/puzzle/Board.h"

namespace {
// Cells are 1 wide with edges at .75, so that the 0.5 reach of a whole or half-whole position
// spans two cells on each axis.
bool CellCoord(double x, int64_t& c) {
    if (!std::isfinite(x)) return false;
    const double f = std::floor(x + 0.25);
    const double lim = 1099511627776.0;
    c = static_cast<int64_t>(f < -lim ? -lim : f > lim ? lim : f);
    return true;
}

uint64_t Key(int64_t u, int64_t v) { return static_cast<uint64_t>(u) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(v); }
size_t Spread(uint64_t k) { return static_cast<size_t>((k ^ (k >> 29)) * 0xBF58476D1CE4E5B9ull >> 32); }

bool InPlay(const Board& b, int j, const BlockIndex::Presence& present) {
    if (present) return present(j);
    const Piece& p = b.Get(j);
    return p.alive && p.active;
}
}  // namespace

const BlockIndex::Slot* BlockIndex::Axis::find(uint64_t key) const {
    if (table.empty()) return nullptr;
    const size_t mask = table.size() - 1;
    for (size_t i = Spread(key) & mask;; i = (i + 1) & mask) {
        const Slot& s = table[i];
        if (s.first < 0) return nullptr;
        if (s.key == key) return &s;
    }
}

// The cells are widened by a margin far above float rounding.
template <class F>
void BlockIndex::ForLines(const Axis& ax, int axis, const fx::vec3& origin, F&& f) const {
    const double pu = origin[(axis + 1) % 3], pv = origin[(axis + 2) % 3];
    const double mu = 0.5 + 1e-6 * (1.0 + std::abs(pu)), mv = 0.5 + 1e-6 * (1.0 + std::abs(pv));
    int64_t u0, u1, v0, v1;
    if (!CellCoord(pu - mu, u0) || !CellCoord(pu + mu, u1) || !CellCoord(pv - mv, v0) || !CellCoord(pv + mv, v1)) return;
    if ((u1 - u0 + 1) * (v1 - v0 + 1) > 64) {
        // Very far out the margin spans many cells: look at every line instead.
        for (const Line& l : ax.lines)
            if (f(l)) return;
        return;
    }
    for (int64_t u = u0; u <= u1; ++u)
        for (int64_t v = v0; v <= v1; ++v) {
            const Slot* s = ax.find(Key(u, v));
            if (!s) continue;
            for (int i = s->first; i < s->last; ++i)
                if (f(ax.lines[static_cast<size_t>(i)])) return;
        }
}

void BlockIndex::Build(const Board& board) {
    _lastPos.swap(_pos);
    _pos.assign(board.Size(), fx::vec3(0.0f));
    for (size_t i = 0; i < board.Size(); ++i) _pos[i] = board.Get(static_cast<int>(i)).home;
    // Between builds most homes stay as they were: pieces come one at a time while a level flies
    // in, and a piece that leaves the list shifts the ids after it. The homes that kept their
    // bits keep their places in the sorted lists under their new ids (matched in id order, so
    // their order is kept), and only the rest are sorted and merged in. The order is total (the
    // id breaks every tie), so the lists come out the same as from a whole sort.
    _changed.clear();
    _newId.assign(_lastPos.size(), -1);
    bool merge = _sortedValid;
    const auto same = [](const fx::vec3& x, const fx::vec3& y) { return std::memcmp(&x, &y, sizeof(fx::vec3)) == 0; };
    for (size_t j = 0, i = 0; merge && j < _pos.size(); ++j) {
        size_t k = i;
        while (k < _lastPos.size() && k < i + 8 && !same(_lastPos[k], _pos[j])) ++k;
        if (k < _lastPos.size() && same(_lastPos[k], _pos[j])) {
            _newId[k] = static_cast<int>(j);
            i = k + 1;
        } else {
            _changed.push_back(static_cast<int>(j));
        }
        if (_changed.size() * 4 > _pos.size() + 16) merge = false;
    }
    _sortedValid = true;
    for (int a = 0; a < 3; ++a) {
        const int ua = (a + 1) % 3, va = (a + 2) % 3;
        Axis& ax = _axes[a];
        ax.lines.clear();
        ax.entries.clear();
        ax.lineOf.assign(_pos.size(), -1);
        // A position with a side coordinate that is not finite is never within 0.5 of anything,
        // nor one whose own coordinate on the axis is not a number ahead of anything.
        const auto before = [&](const auto& x, const auto& y) {
            if (x.first != y.first) return x.first < y.first;
            const fx::vec3 &p = x.second.first, &q = y.second.first;
            if (p[ua] != q[ua]) return p[ua] < q[ua];
            if (p[va] != q[va]) return p[va] < q[va];
            if (p[a] != q[a]) return p[a] < q[a];
            return x.second.second < y.second.second;
        };
        const auto place = [&](size_t i) {
            const fx::vec3& p = _pos[i];
            int64_t u, v;
            if (std::isnan(p[a]) || !CellCoord(p[ua], u) || !CellCoord(p[va], v)) return;
            _scratch.push_back({Key(u, v), {p, static_cast<int>(i)}});
        };
        _scratch.clear();
        if (merge) {
            for (int i : _changed) place(static_cast<size_t>(i));
            std::sort(_scratch.begin(), _scratch.end(), before);
            std::erase_if(ax.sorted, [&](const auto& e) { return _newId[static_cast<size_t>(e.second.second)] < 0; });
            for (auto& e : ax.sorted) e.second.second = _newId[static_cast<size_t>(e.second.second)];
            _merged.clear();
            _merged.reserve(ax.sorted.size() + _scratch.size());
            std::merge(ax.sorted.begin(), ax.sorted.end(), _scratch.begin(), _scratch.end(), std::back_inserter(_merged), before);
            ax.sorted.swap(_merged);
        } else {
            for (size_t i = 0; i < _pos.size(); ++i) place(i);
            std::sort(_scratch.begin(), _scratch.end(), before);
            ax.sorted.swap(_scratch);
        }
        const auto& sorted = ax.sorted;
        size_t cells = 0;
        _scratchLines.clear();
        for (size_t i = 0; i < sorted.size();) {
            const fx::vec3& p = sorted[i].second.first;
            Line line{p[ua], p[va], static_cast<int>(ax.entries.size()), 0};
            size_t j = i;
            for (; j < sorted.size() && sorted[j].first == sorted[i].first && sorted[j].second.first[ua] == p[ua] &&
                   sorted[j].second.first[va] == p[va];
                 ++j)
                ax.entries.push_back({sorted[j].second.first[a], sorted[j].second.second});
            line.last = static_cast<int>(ax.entries.size());
            for (size_t k = i; k < j; ++k) ax.lineOf[static_cast<size_t>(sorted[k].second.second)] = static_cast<int>(_scratchLines.size());
            if (_scratchLines.empty() || _scratchLines.back().first != sorted[i].first) ++cells;
            _scratchLines.push_back({sorted[i].first, line});
            i = j;
        }
        size_t size = 16;
        while (size < cells * 2) size *= 2;
        ax.table.assign(size, Slot{0, -1, -1});
        for (size_t i = 0; i < _scratchLines.size();) {
            const uint64_t key = _scratchLines[i].first;
            size_t j = i;
            for (; j < _scratchLines.size() && _scratchLines[j].first == key; ++j) ax.lines.push_back(_scratchLines[j].second);
            size_t s = Spread(key) & (size - 1);
            while (ax.table[s].first >= 0) s = (s + 1) & (size - 1);
            ax.table[s] = Slot{key, static_cast<int>(i), static_cast<int>(j)};
            i = j;
        }
        ax.apart = true;
        for (size_t i = 0; i < ax.lines.size() && ax.apart; ++i) {
            const Line& l = ax.lines[i];
            fx::vec3 at(0.0f);
            at[ua] = l.u;
            at[va] = l.v;
            ForLines(ax, a, at, [&](const Line& o) {
                if (&o != &l && std::abs(o.u - l.u) <= 0.5f && std::abs(o.v - l.v) <= 0.5f) ax.apart = false;
                return !ax.apart;
            });
        }
    }
}

void BlockIndex::Update(const Board& board) {
    if (_built && _board == &board && board.HomeGeneration() == _homeGeneration) return;
    if (_board != &board) _sortedValid = false;
    _board = &board;
    _homeGeneration = board.HomeGeneration();
    _built = true;
    Build(board);
}

// Walks the entries of `line` ahead of `origin` along the axis, from the far end: f returns true
// to stop. Whether an entry is ahead is decided by the exact rule again.
template <class F>
static bool AheadInLine(const std::vector<BlockIndex::Entry>& entries, int first, int last, int sign, float at, F&& f) {
    if (sign > 0) {
        for (int k = last - 1; k >= first && !(entries[static_cast<size_t>(k)].along <= at); --k)
            if (f(entries[static_cast<size_t>(k)].index)) return true;
    } else {
        for (int k = first; k < last && !(entries[static_cast<size_t>(k)].along >= at); ++k)
            if (f(entries[static_cast<size_t>(k)].index)) return true;
    }
    return false;
}

bool BlockIndex::Blocked(const Board& board, int self, const fx::vec3& origin, int direction, const Presence& present) const {
    int axis, sign;
    if (!Board::DirectionAxis(direction, axis, sign)) return false;
    const Axis& ax = _axes[axis];
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    bool blocked = false;
    ForLines(ax, axis, origin, [&](const Line& l) {
        if (!(std::abs(l.u - origin[ua]) <= 0.5f && std::abs(l.v - origin[va]) <= 0.5f)) return false;
        blocked = AheadInLine(ax.entries, l.first, l.last, sign, origin[axis], [&](int j) {
            return j != self && InPlay(board, j, present) && Board::IsInDirection(origin, _pos[static_cast<size_t>(j)], direction, Board::kSideTolerance);
        });
        return blocked;
    });
    return blocked;
}

bool BlockIndex::BlockedAt(const Board& board, int id, int direction) const {
    int axis, sign;
    if (!Board::DirectionAxis(direction, axis, sign)) return false;
    const size_t index = static_cast<size_t>(id);
    const Axis& ax = _axes[axis];
    if (!ax.apart) return Blocked(board, id, _pos[index], direction);
    const int line = ax.lineOf[index];
    if (line < 0) return false;
    const Line& l = ax.lines[static_cast<size_t>(line)];
    const fx::vec3& origin = _pos[index];
    return AheadInLine(ax.entries, l.first, l.last, sign, origin[axis], [&](int j) {
        return j != id && InPlay(board, j, {}) && Board::IsInDirection(origin, _pos[static_cast<size_t>(j)], direction, Board::kSideTolerance);
    });
}

void BlockIndex::Collect(const Board& board, const fx::vec3& origin, int direction, std::vector<Blocker>& out, const Presence& present) const {
    int axis, sign;
    if (!Board::DirectionAxis(direction, axis, sign)) return;
    const Axis& ax = _axes[axis];
    const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    std::vector<int> hits;
    ForLines(ax, axis, origin, [&](const Line& l) {
        if (!(std::abs(l.u - origin[ua]) <= 0.5f && std::abs(l.v - origin[va]) <= 0.5f)) return false;
        AheadInLine(ax.entries, l.first, l.last, sign, origin[axis], [&](int j) {
            if (InPlay(board, j, present) && Board::IsInDirection(origin, _pos[static_cast<size_t>(j)], direction, Board::kSideTolerance))
                hits.push_back(j);
            return false;
        });
        return false;
    });
    std::sort(hits.begin(), hits.end());  // id order, so that equal distances keep it
    for (int j : hits) out.push_back({j, glm::distance(origin, _pos[static_cast<size_t>(j)])});
    std::stable_sort(out.begin(), out.end(), [](const Blocker& a, const Blocker& b) { return a.distance < b.distance; });
}
