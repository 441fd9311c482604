#pragma once
// The board of the cubes in the controller's list: a piece's id is its place in `allCubes`. The
// list counts its changes and is then taken again whole; what a cube may change without notice
// (its object destroyed or switched off, its home set on landing, its arrow turned, a prop flag
// set late) is read in
// before every question. A piece is never brought back: the board may be a step ahead of the
// list (a tap frees its piece before the fly-away takes the cube out of the list).
#include <cstdint>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/CubeDistanceInfo.h"
#include "game/puzzle/CubeList.h"

class CubeBoard {
public:
    Board& Sync(const CubeList& list);
    // Only the pieces and their homes, O(1) while neither changed: for the queries that read
    // which cubes are present at query time (`Present`).
    Board& SyncHomes(const CubeList& list);
    // The cubes of the list that exist and whose objects are active, `except` left out: as the
    // list stands, whatever the board's flags say.
    static Board::Presence Present(const CubeList& list, const Cube* except);
    Board& board() { return _board; }
    const Board& board() const { return _board; }
    // The piece of a cube in the list whose object still exists (after a sync), -1 for none.
    static PieceId Find(const CubeList& list, const Cube* cube);
    // Pieces of the list as its cubes.
    static std::vector<CubeDistanceInfo> CubesOf(const CubeList& list, const std::vector<Blocker>& blockers);

private:
    Board _board;
    uint64_t _list = ~uint64_t{0}, _homes = 0;
    bool Retake(const CubeList& list);
};
