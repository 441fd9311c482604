#pragma once
// The blocking queries of the puzzle controller written as plain walks over its cube list: the
// indexed forms are compared against these in the tests and timed beside them in the benchmarks.
#include <algorithm>
#include <vector>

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

}  // namespace puzzletest
