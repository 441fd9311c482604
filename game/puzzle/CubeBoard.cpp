/*
 * Mirrors the cube list into a Board, keeping piece id equal to list index. Two stored counters,
 * the list's generation and the process-wide home generation, decide how much is read again: the
 * whole list, the homes, or only the flags and directions.
 */
#include "game/puzzle/CubeBoard.h"

#include "game/puzzle/Cube.h"

namespace {
bool ActiveSelf(const Cube* c) { return c && c->node() && c->node()->activeSelf(); }
}  // namespace

// Returns true when the board was rebuilt, which also brings the homes up to date. A destroyed
// cube still gets an empty piece, so the ids after it don't shift.
bool CubeBoard::Retake(const CubeList& list) {
    if (list.generation() == _list) return false;
    _board.ClearPieces();
    for (const auto& w : list) {
        const Cube* c = w.get();
        _board.Add(c ? Piece{c->OriginalPosition, c->Direction, c->IsProps, true, ActiveSelf(c)} : Piece{fx::vec3(0.0f), 0, false, false, false});
    }
    _list = list.generation();
    _homes = HomePosition::Generation();
    return true;
}

Board& CubeBoard::SyncHomes(const CubeList& list) {
    if (Retake(list) || HomePosition::Generation() == _homes) return _board;
    for (size_t i = 0; i < list.size(); ++i)
        if (const Cube* c = list[i].get()) _board.SetHome(static_cast<PieceId>(i), c->OriginalPosition);
    _homes = HomePosition::Generation();
    return _board;
}

// The result refers to the list, which must outlive it. With no `except`, self is null and
// excludes nothing, since ActiveSelf already demands a node.
Board::Presence CubeBoard::Present(const CubeList& list, const Cube* except) {
    const fx::Node* self = except ? except->node() : nullptr;
    return [&list, self](PieceId j) {
        const Cube* c = list[static_cast<size_t>(j)].get();
        return ActiveSelf(c) && c->node() != self;
    };
}

Board& CubeBoard::Sync(const CubeList& list) {
    // Read before Retake, which overwrites _homes.
    const bool homes = HomePosition::Generation() != _homes;
    if (!Retake(list)) {
        for (size_t i = 0; i < list.size(); ++i) {
            const PieceId id = static_cast<PieceId>(i);
            const Cube* c = list[i].get();
            if (!c) {
                _board.Free(id);
                continue;
            }
            _board.SetActive(id, ActiveSelf(c));
            _board.SetDirection(id, c->Direction);
            _board.SetProp(id, c->IsProps);
            if (homes) _board.SetHome(id, c->OriginalPosition);
        }
    }
    _homes = HomePosition::Generation();
    return _board;
}

PieceId CubeBoard::Find(const CubeList& list, const Cube* cube) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].raw() == cube && list[i].get()) return static_cast<PieceId>(i);
    return -1;
}

// Ids are list indices, so the list must not have changed since the query. The order of the
// blockers is kept.
std::vector<CubeDistanceInfo> CubeBoard::CubesOf(const CubeList& list, const std::vector<Blocker>& blockers) {
    std::vector<CubeDistanceInfo> out;
    out.reserve(blockers.size());
    for (const Blocker& b : blockers) out.push_back({list[static_cast<size_t>(b.id)], b.distance});
    return out;
}
