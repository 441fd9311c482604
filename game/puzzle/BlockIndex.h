#pragma once
// Answers the blocking queries without walking every cube. For each axis, the cubes are grouped
// into lines of equal other two home coordinates, each line sorted along the axis, and the lines
// are found by cell (1 wide) of those two coordinates. A query looks at the lines in the cells
// around the origin, keeps those within 0.5 on both other axes (the exact rule,
// `CubeGameManager::IsInDirection`, tolerance 0.5) and walks each from its far end towards the
// origin, so that its answers are those of the plain walk over the list. The index is a snapshot
// of the cube list and the home positions, rebuilt when either has changed (two generation
// counts, so that the check is O(1)); whether a cube is alive and active is read at query time.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/puzzle/CubeDistanceInfo.h"

class Cube;

// The controller's list of live cubes: a vector that counts its changes.
class CubeList {
public:
    using value_type = fx::Weak<Cube>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const value_type& operator[](size_t i) const { return items_[i]; }
    const value_type& front() const { return items_.front(); }
    const value_type& back() const { return items_.back(); }
    const std::vector<value_type>& items() const { return items_; }
    operator const std::vector<value_type>&() const { return items_; }  // NOLINT: a copy for GetAllCubes

    void clear() {
        items_.clear();
        ++generation_;
    }
    template <class... A>
    void emplace_back(A&&... a) {
        items_.emplace_back(std::forward<A>(a)...);
        ++generation_;
    }
    void push_back(value_type w) { emplace_back(std::move(w)); }
    template <class P>
    void removeIf(P&& pred) {
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (pred(items_[i])) continue;
            if (out != i) items_[out] = std::move(items_[i]);
            ++out;
        }
        items_.resize(out);
        ++generation_;
    }
    uint64_t generation() const { return generation_; }

private:
    std::vector<value_type> items_;
    uint64_t generation_ = 0;
};

class BlockIndex {
public:
    struct Entry {
        float along;  // home coordinate on the axis
        int index;    // place in the list
    };

    // The axis (0 x, 1 y, 2 z) and sign of a direction; 6 to 11 read as 0 to 5, anything else
    // has no axis.
    static bool DirectionAxis(int direction, int& axis, int& sign);

    // Brings the snapshot up to date with `list`.
    void Update(const CubeList& list);
    // Whether a live, active cube of `list` other than `self` lies ahead of `origin`.
    bool Blocked(const CubeList& list, const Cube* self, const fx::vec3& origin, int direction) const;
    // Blocked for the cube at `index` of the list the snapshot was taken of, seen from its own
    // home position.
    bool BlockedAt(const CubeList& list, size_t index, int direction) const;
    // Every live, active cube of `list` ahead of `origin`, nearest first (list order between
    // equal distances), appended to `out`.
    void Collect(const CubeList& list, const fx::vec3& origin, int direction, std::vector<CubeDistanceInfo>& out) const;

private:
    struct Line {
        float u, v;        // the two other home coordinates, shared by the whole line
        int first, last;   // its entries in `entries`, ascending along the axis
    };
    struct Slot {
        uint64_t key;
        int first, last;  // lines of the cell, in `lines`; first < 0: empty slot
    };
    struct Axis {
        std::vector<Line> lines;  // grouped by cell
        std::vector<Entry> entries;
        std::vector<Slot> table;  // open addressing, a power of two in size
        std::vector<int> lineOf;  // the line of each list entry, -1 for none
        bool apart = false;       // no two lines within 0.5 of each other: a line sees only itself
        const Slot* find(uint64_t key) const;
    };
    void Build(const CubeList& list);
    // Calls f(line) for every line that may hold a position within 0.5 of `origin` on both other
    // axes; f returns true to stop.
    template <class F>
    void ForLines(const Axis& ax, int axis, const fx::vec3& origin, F&& f) const;

    bool _built = false;
    uint64_t _listGeneration = 0, _homeGeneration = 0;
    std::vector<fx::vec3> _pos;
    Axis _axes[3];
    std::vector<std::pair<uint64_t, Line>> _scratchLines;
    std::vector<std::pair<uint64_t, std::pair<fx::vec3, int>>> _scratch;
};
