#pragma once
// The blocking queries of the puzzle controller and of the board written as plain walks over the
// cubes or pieces: the indexed forms are compared against these in the tests and timed beside
// them in the benchmarks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

namespace puzzletest {

inline std::vector<CubeDistanceInfo> GetCubesInDirectionLiteral(const CubeGameManager& m, const fx::vec3& origin, int direction) {
    std::vector<CubeDistanceInfo> out;
    for (const auto& w : m.allCubes) {
        Cube* c = w.get();
        if (!c || !c->node() || !c->node()->activeSelf()) continue;
        if (CubeGameManager::IsInDirection(origin, c->OriginalPosition, direction, 0.5f)) out.push_back({c, glm::distance(origin, c->OriginalPosition)});
    }
    std::stable_sort(out.begin(), out.end(), [](const CubeDistanceInfo& a, const CubeDistanceInfo& b) { return a.distance < b.distance; });
    return out;
}

inline bool CheckCubeBlockedLiteral(const CubeGameManager& m, fx::Node* cubeObj) {
    Cube* cube = cubeObj ? cubeObj->getComponent<Cube>() : nullptr;
    if (!cube || cube->IsProps) return true;
    for (const CubeDistanceInfo& b : GetCubesInDirectionLiteral(m, cube->OriginalPosition, cube->Direction))
        if (b.cube.get() && b.cube->node() != cubeObj) return true;
    return false;
}

inline std::vector<Cube*> GetCubesNotBlockedLiteral(CubeGameManager& m) {
    std::vector<Cube*> visible, hidden;
    for (const auto& w : m.allCubes) {
        Cube* c = w.get();
        if (!c || !c->node() || !c->node()->activeSelf() || c->IsProps || CheckCubeBlockedLiteral(m, c->node())) continue;
        (m.IsCubeVisibleFromCamera(c->node()) ? visible : hidden).push_back(c);
    }
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

// The rule read straight off its table: the part of the offset along the arrow's axis is positive,
// and what is left is within `tolerance` on every axis.
inline bool AheadLiteral(const fx::vec3& origin, const fx::vec3& target, int direction, float tolerance) {
    static const fx::vec3 axes[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    if (direction >= 6 && direction <= 11) direction -= 6;
    if (direction < 0 || direction > 5) return false;
    const fx::vec3 d = target - origin;
    const fx::vec3& a = axes[direction];
    const float along = glm::dot(d, a);
    const fx::vec3 side = d - along * a;
    return along > 0.0f && std::abs(side.x) <= tolerance && std::abs(side.y) <= tolerance && std::abs(side.z) <= tolerance;
}

inline std::vector<Blocker> BoardBlockersLiteral(const Board& b, const fx::vec3& origin, int direction, PieceId self) {
    std::vector<Blocker> out;
    for (PieceId j = 0; j < static_cast<PieceId>(b.Size()); ++j) {
        const Piece& p = b.Get(j);
        if (j != self && p.alive && p.active && AheadLiteral(origin, p.home, direction, 0.5f)) out.push_back({j, glm::distance(origin, p.home)});
    }
    std::stable_sort(out.begin(), out.end(), [](const Blocker& x, const Blocker& y) { return x.distance < y.distance; });
    return out;
}

// A tap played by the plain walk, changing `b` as the board's own tap does.
inline TapResult BoardTapLiteral(Board& b, PieceId id) {
    TapResult r;
    r.movesLeft = b.MovesLeft();
    if (id < 0 || id >= static_cast<PieceId>(b.Size()) || !b.Get(id).alive || b.Get(id).prop || b.MovesLeft() <= 0) return r;
    std::vector<Blocker> chain = BoardBlockersLiteral(b, b.Get(id).home, b.Get(id).direction, id);
    b.SetMoves(b.MovesLeft() - 1);
    r.movesLeft = b.MovesLeft();
    if (chain.empty()) {
        b.Free(id);
        r.steps.push_back({TapStep::Kind::Freed, id, {}, false});
    } else {
        const bool intoProp = b.Get(chain.front().id).prop;
        r.steps.push_back({TapStep::Kind::Blocked, id, std::move(chain), intoProp});
    }
    bool left = false;
    for (const Piece& p : b.Pieces()) left = left || (p.alive && !p.prop);
    if (!left) r.steps.push_back({TapStep::Kind::Won, -1, {}, false});
    else if (b.MovesLeft() <= 0) r.steps.push_back({TapStep::Kind::MovesOut, -1, {}, false});
    return r;
}

}  // namespace puzzletest
