/*
 * Holds the pieces in a vector whose positions serve as their ids, and decides what stands in a
 * piece's way and what a tap does. Blocking queries go through `Index()`, which refreshes the
 * snapshot of home cells before handing it out. Adding, clearing or moving pieces raises the
 * generation that the refresh depends on; the flag and arrow setters leave it alone. A tap reads
 * the pieces ahead, pays its move, frees the piece or records the chain, and then asks for the
 * outcome.
 */
#include "game/puzzle/Board.h"

#include <cmath>
#include <cstring>

Outcome TapResult::Ends() const {
    for (const TapStep& s : steps) {
        if (s.kind == TapStep::Kind::Won) return Outcome::Won;
        if (s.kind == TapStep::Kind::MovesOut) return Outcome::MovesOut;
    }
    return Outcome::None;
}

bool Board::DirectionAxis(int direction, int& axis, int& sign) {
    // Folds the second set of six onto the first: 8 becomes 2, which is axis 0 with sign -1. On
    // false, `axis` and `sign` are left unwritten.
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

fx::vec3 Board::DirectionVector(int direction) {
    static const fx::vec3 axes[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    if (direction < 0 || direction > 5) return fx::vec3(0.0f);
    return axes[direction];
}

bool Board::IsInDirection(const fx::vec3& origin, const fx::vec3& target, int direction, float tolerance) {
    int axis, sign;
    if (!DirectionAxis(direction, axis, sign)) return false;
    const fx::vec3 d = target - origin;
    // The two side axes follow in cyclic order, so axis 1 gives u = 2 and v = 0. For direction 0
    // from the zero point, (0.5, 2, 0) lies ahead at tolerance 0.5 and (0.6, 2, 0) does not. The
    // strict test along the axis keeps a piece from lying ahead of its own cell.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    return (sign > 0 ? d[axis] > 0.0f : d[axis] < 0.0f) && std::abs(d[u]) <= tolerance && std::abs(d[v]) <= tolerance;
}

PieceId Board::Add(const Piece& p) {
    _pieces.push_back(p);
    ++_homeGeneration;
    return static_cast<PieceId>(_pieces.size() - 1);
}

void Board::ClearPieces() {
    _pieces.clear();
    ++_homeGeneration;
}

void Board::Free(PieceId id) {
    // The entry stays in the vector, since erasing it would shift the ids of all later pieces.
    if (Valid(id)) _pieces[static_cast<size_t>(id)].alive = false;
}

void Board::SetDirection(PieceId id, int direction) {
    if (Valid(id)) _pieces[static_cast<size_t>(id)].direction = direction;
}

void Board::SetHome(PieceId id, const fx::vec3& home) {
    if (!Valid(id)) return;
    fx::vec3& h = _pieces[static_cast<size_t>(id)].home;
    // Bit for bit, so that a NaN home written again does not count as a change every time.
    if (std::memcmp(&h, &home, sizeof h) == 0) return;
    h = home;
    ++_homeGeneration;
}

void Board::SetActive(PieceId id, bool active) {
    if (Valid(id)) _pieces[static_cast<size_t>(id)].active = active;
}

void Board::SetProp(PieceId id, bool prop) {
    if (Valid(id)) _pieces[static_cast<size_t>(id)].prop = prop;
}

const BlockIndex& Board::Index() const {
    _index.Update(*this);
    return _index;
}

Outcome Board::CheckWinLose() const {
    // A switched-off piece still prevents the win. A board that is empty or holds only props is
    // won, even with no moves left.
    for (const Piece& p : _pieces)
        if (p.alive && !p.prop) return _movesLeft > 0 ? Outcome::None : Outcome::MovesOut;
    return Outcome::Won;
}

bool Board::Blocked(const fx::vec3& origin, int direction, PieceId self, const Presence& present) const {
    return Index().Blocked(*this, self, origin, direction, present);
}

bool Board::IsBlocked(PieceId id) const {
    // An invalid id counts as blocked, and this test has to come before `Get`, which does not
    // check its index.
    if (!Valid(id) || Get(id).prop) return true;
    return Index().BlockedAt(*this, id, Get(id).direction);
}

std::vector<Blocker> Board::InDirection(const fx::vec3& origin, int direction, PieceId self, const Presence& present) const {
    std::vector<Blocker> out;
    Index().Collect(*this, origin, direction, out, present);
    // `Collect` takes no `self`, so the piece is removed from its answer here; the order of the
    // rest is kept.
    if (self >= 0)
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].id == self) {
                out.erase(out.begin() + static_cast<long>(i));
                break;
            }
    return out;
}

std::vector<PieceId> Board::FreePieces() const {
    std::vector<PieceId> out;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        const Piece& p = _pieces[i];
        if (p.alive && p.active && !p.prop && !IsBlocked(static_cast<PieceId>(i))) out.push_back(static_cast<PieceId>(i));
    }
    return out;
}

TapResult Board::Tap(PieceId id) {
    TapResult r;
    r.movesLeft = _movesLeft;
    if (!Valid(id) || !Get(id).alive || Get(id).prop || _movesLeft <= 0) return r;
    const Piece& p = Get(id);
    std::vector<Blocker> chain = InDirection(p.home, p.direction, id);
    _movesLeft -= 1;
    r.movesLeft = _movesLeft;
    if (chain.empty()) {
        Free(id);
        r.steps.push_back({TapStep::Kind::Freed, id, {}, false});
    } else {
        // Read before the chain is moved into the step. The nearest blocker comes first, so the
        // front is the one run into.
        const bool intoProp = Get(chain.front().id).prop;
        r.steps.push_back({TapStep::Kind::Blocked, id, std::move(chain), intoProp});
    }
    // Judged after the move is paid and the piece freed: freeing the last ordinary piece with the
    // last move is a win, not a loss.
    switch (CheckWinLose()) {
    case Outcome::Won: r.steps.push_back({TapStep::Kind::Won, -1, {}, false}); break;
    case Outcome::MovesOut: r.steps.push_back({TapStep::Kind::MovesOut, -1, {}, false}); break;
    case Outcome::None: break;
    }
    return r;
}
