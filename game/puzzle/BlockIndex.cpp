#include "game/puzzle/BlockIndex.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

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

bool ActiveSelf(const Cube* c) { return c && c->node() && c->node()->activeSelf(); }
}  // namespace

bool BlockIndex::DirectionAxis(int direction, int& axis, int& sign) {
    if (direction >= 6 && direction <= 11) direction -= 6;
    switch (direction) {
    case 0: axis = 1; sign = 1; return true;
    case 1: axis = 1; sign = -1; return true;
    case 2: axis = 0; sign = -1; return true;
    case 3: axis = 0; sign = 1; return true;
    case 4: axis = 2; sign = 1; return true;
    case 5: axis = 2; sign = -1; return true;
    default: return false;
    }
}

bool BlockIndex::Valid(const CubeList& list) const {
    if (list.size() != _raws.size()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].raw() != _raws[i]) return false;
        const Cube* c = list[i].get();
        if (c && c->OriginalPosition != _pos[i]) return false;
    }
    return true;
}

void BlockIndex::Build(const CubeList& list) {
    _raws.assign(list.size(), nullptr);
    _pos.assign(list.size(), fx::vec3(0.0f));
    for (auto& m : _cells) m.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        _raws[i] = list[i].raw();
        if (const Cube* c = list[i].get()) _pos[i] = c->OriginalPosition;
        for (int a = 0; a < 3; ++a) {
            int64_t u, v;
            if (CellCoord(_pos[i][(a + 1) % 3], u) && CellCoord(_pos[i][(a + 2) % 3], v)) _cells[a][Key(u, v)].push_back(static_cast<int>(i));
        }
    }
}

void BlockIndex::Update(const CubeList& list) {
    if (!Valid(list)) Build(list);
}

// Cells that may hold a position within 0.5 of `origin` on both other axes (with a margin far
// above float rounding). `f` returns true to stop.
template <class F>
void BlockIndex::ForCandidates(int axis, const fx::vec3& origin, F&& f) const {
    const double pu = origin[(axis + 1) % 3], pv = origin[(axis + 2) % 3];
    const double mu = 0.5 + 1e-6 * (1.0 + std::abs(pu)), mv = 0.5 + 1e-6 * (1.0 + std::abs(pv));
    int64_t u0, u1, v0, v1;
    if (!CellCoord(pu - mu, u0) || !CellCoord(pu + mu, u1) || !CellCoord(pv - mv, v0) || !CellCoord(pv + mv, v1)) return;
    if ((u1 - u0 + 1) * (v1 - v0 + 1) > 64) {
        // Very far out the margin spans many cells: look at everything instead.
        for (size_t j = 0; j < _pos.size(); ++j)
            if (f(static_cast<int>(j))) return;
        return;
    }
    for (int64_t u = u0; u <= u1; ++u)
        for (int64_t v = v0; v <= v1; ++v) {
            auto it = _cells[axis].find(Key(u, v));
            if (it == _cells[axis].end()) continue;
            for (int j : it->second)
                if (f(j)) return;
        }
}

bool BlockIndex::Blocked(const CubeList& list, const Cube* self, const fx::vec3& origin, int direction) const {
    int axis, sign;
    if (!DirectionAxis(direction, axis, sign)) return false;
    bool blocked = false;
    ForCandidates(axis, origin, [&](int j) {
        const Cube* c = list[static_cast<size_t>(j)].get();
        if (c && c->node() != self->node() && ActiveSelf(c) && CubeGameManager::IsInDirection(origin, _pos[static_cast<size_t>(j)], direction, 0.5f))
            blocked = true;
        return blocked;
    });
    return blocked;
}

void BlockIndex::Collect(const CubeList& list, const fx::vec3& origin, int direction, std::vector<CubeDistanceInfo>& out) const {
    int axis, sign;
    if (!DirectionAxis(direction, axis, sign)) return;
    std::vector<int> hits;
    ForCandidates(axis, origin, [&](int j) {
        const Cube* c = list[static_cast<size_t>(j)].get();
        if (ActiveSelf(c) && CubeGameManager::IsInDirection(origin, _pos[static_cast<size_t>(j)], direction, 0.5f)) hits.push_back(j);
        return false;
    });
    std::sort(hits.begin(), hits.end());  // list order, so that equal distances keep it
    for (int j : hits) out.push_back({list[static_cast<size_t>(j)], glm::distance(origin, _pos[static_cast<size_t>(j)])});
    std::stable_sort(out.begin(), out.end(), [](const CubeDistanceInfo& a, const CubeDistanceInfo& b) { return a.distance < b.distance; });
}
