#pragma once
// Answers the blocking queries without walking every cube. For each axis, the cubes are grouped
// into lines of equal other two home coordinates, each line sorted along the axis, and the lines
// are found by cell (1 wide) of those two coordinates. A query looks at the lines in the cells
// around the origin, keeps those within 0.5 on both other axes (the exact rule,
// `Board::IsInDirection`, tolerance 0.5) and walks each from its far end towards the
// origin, so that its answers are those of the plain walk over the pieces. The index is a snapshot
// of the board's home cells, rebuilt when the board counts a change of them (so that the check is
// O(1)); whether a piece is alive and active is read at query time.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"

class Board;
struct Blocker;

class BlockIndex {
public:
    // Which pieces take part in a query, when the caller knows better than the pieces' flags;
    // none: those alive and active.
    using Presence = std::function<bool(int id)>;

    struct Entry {
        float along;  // home coordinate on the axis
        int index;    // the piece's id
    };

    // Brings the snapshot up to date with the board's home cells.
    void Update(const Board& board);
    // Whether a live, active piece other than `self` lies ahead of `origin`.
    bool Blocked(const Board& board, int self, const fx::vec3& origin, int direction, const Presence& present = {}) const;
    // Blocked for the piece `id`, seen from its own home cell.
    bool BlockedAt(const Board& board, int id, int direction) const;
    // Every live, active piece ahead of `origin`, nearest first (id order between equal
    // distances), appended to `out`.
    void Collect(const Board& board, const fx::vec3& origin, int direction, std::vector<Blocker>& out, const Presence& present = {}) const;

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
        // Every placed piece by (cell, u, v, along, id): kept between builds, so that a board
        // that changed in a few pieces merges them in instead of sorting again.
        std::vector<std::pair<uint64_t, std::pair<fx::vec3, int>>> sorted;
        bool apart = false;       // no two lines within 0.5 of each other: a line sees only itself
        const Slot* find(uint64_t key) const;
    };
    void Build(const Board& board);
    // Calls f(line) for every line that may hold a position within 0.5 of `origin` on both other
    // axes; f returns true to stop.
    template <class F>
    void ForLines(const Axis& ax, int axis, const fx::vec3& origin, F&& f) const;

    bool _built = false;
    const Board* _board = nullptr;
    uint64_t _homeGeneration = 0;
    std::vector<fx::vec3> _pos, _lastPos;  // the homes of this build and of the one before
    bool _sortedValid = false;               // the axes' sorted lists hold _pos of this board
    std::vector<int> _changed;  // ids whose homes are new since the last build
    std::vector<int> _newId;    // last build's id -> this build's, -1 for gone
    Axis _axes[3];
    std::vector<std::pair<uint64_t, Line>> _scratchLines;
    std::vector<std::pair<uint64_t, std::pair<fx::vec3, int>>> _scratch, _merged;
};
