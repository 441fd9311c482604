#pragma once
// Answers the blocking queries without walking every cube: cubes by line cell (1 wide) of each
// axis, keyed by the other two home coordinates. A query looks at the 3x3 cells around the
// origin and applies the exact rule (`CubeGameManager::IsInDirection`, tolerance 0.5) to those
// candidates only, so that its answers are those of the plain walk over the list. The index is a
// snapshot of the cube list and the home positions, rebuilt whenever either changed; whether a
// cube is alive and active is read at query time.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/puzzle/CubeDistanceInfo.h"

class Cube;

class BlockIndex {
public:
    using CubeList = std::vector<fx::Weak<Cube>>;

    // The axis (0 x, 1 y, 2 z) and sign of a direction; 6 to 11 read as 0 to 5, anything else
    // has no axis.
    static bool DirectionAxis(int direction, int& axis, int& sign);

    // Brings the snapshot up to date with `list`.
    void Update(const CubeList& list);
    // Whether a live, active cube of `list` other than `self` lies ahead of `origin`.
    bool Blocked(const CubeList& list, const Cube* self, const fx::vec3& origin, int direction) const;
    // Every live, active cube of `list` ahead of `origin`, nearest first (list order between
    // equal distances), appended to `out`.
    void Collect(const CubeList& list, const fx::vec3& origin, int direction, std::vector<CubeDistanceInfo>& out) const;

private:
    bool Valid(const CubeList& list) const;
    void Build(const CubeList& list);
    template <class F>
    void ForCandidates(int axis, const fx::vec3& origin, F&& f) const;

    std::vector<const Cube*> _raws;
    std::vector<fx::vec3> _pos;
    std::unordered_map<uint64_t, std::vector<int>> _cells[3];
};
