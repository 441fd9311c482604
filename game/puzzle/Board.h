#pragma once
// The puzzle's rules on plain data: the pieces of a cluster by small ids (their home cells in the
// cluster root's space, arrows, props, whether they are still in play), the move budget, the
// blocking rule and what a tap does. No scene: the controller presents what the board decides.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "game/puzzle/BlockIndex.h"

using PieceId = int;

struct Piece {
    fx::vec3 home{0.0f};
    int direction = 0;
    bool prop = false;
    bool alive = true;   // still on the board: counts for the win and may block
    bool active = true;  // a switched-off piece stays on the board but neither blocks nor is offered
};

// One piece ahead of another along an arrow, and how far (straight line between home cells).
struct Blocker {
    PieceId id = -1;
    float distance = 0.0f;
};

enum class Outcome { None, Won, MovesOut };

// What one tap did, step by step.
struct TapStep {
    enum class Kind { Blocked, Freed, Won, MovesOut };
    Kind kind;
    PieceId piece = -1;          // the tapped piece (Blocked, Freed)
    std::vector<Blocker> chain;  // Blocked: every piece ahead, nearest first
    // Blocked into a prop: the tapped piece is lost on it; the board frees it when told (`Free`),
    // after its run has been shown.
    bool intoProp = false;
};

struct TapResult {
    std::vector<TapStep> steps;  // empty: the tap was ignored and cost nothing
    int movesLeft = 0;

    bool Accepted() const { return !steps.empty(); }
    // The win or loss the tap ended in, None when play goes on.
    Outcome Ends() const;
};

class Board {
public:
    // True when `target` lies ahead of `origin` along `direction`: strictly positive along its
    // axis sign, at most `tolerance` off on the two other axes. 6 to 11 read as 0 to 5; any other
    // value has no axis and gives false.
    static bool IsInDirection(const fx::vec3& origin, const fx::vec3& target, int direction, float tolerance);
    // The axis (0 x, 1 y, 2 z) and sign of a direction; false for a value without one.
    static bool DirectionAxis(int direction, int& axis, int& sign);
    static constexpr float kSideTolerance = 0.5f;
    // The unit axis of 0 to 5, the zero vector for any other value (6 to 11 included): the line
    // along which bumps move.
    static fx::vec3 DirectionVector(int direction);

    PieceId Add(const Piece& p);
    void ClearPieces();
    size_t Size() const { return _pieces.size(); }
    bool Valid(PieceId id) const { return id >= 0 && static_cast<size_t>(id) < _pieces.size(); }
    const Piece& Get(PieceId id) const { return _pieces[static_cast<size_t>(id)]; }
    const std::vector<Piece>& Pieces() const { return _pieces; }

    int MovesLeft() const { return _movesLeft; }
    void SetMoves(int moves) { _movesLeft = moves; }
    void AddMoves(int count) { _movesLeft += count; }

    // A tap on a piece: ignored (nothing changes) for a prop, a piece no longer in play, or
    // without moves. Otherwise it costs one move, and the piece either leaves (Freed) or runs into
    // the pieces ahead of it (Blocked); then the win or loss it ended in, if any.
    TapResult Tap(PieceId id);
    // Takes a piece out of play without a move (the bomb, a run into a prop).
    void Free(PieceId id);
    void SetDirection(PieceId id, int direction);
    void SetHome(PieceId id, const fx::vec3& home);
    void SetActive(PieceId id, bool active);
    void SetProp(PieceId id, bool prop);

    // Won when no ordinary piece is left, out of moves when some are and no move is.
    Outcome CheckWinLose() const;

    // Whether a piece in play (alive and active, other than `self`) lies ahead of `origin`.
    // `present`, when given, says instead which pieces are in play (a caller whose pieces change
    // without telling the board reads them at query time).
    using Presence = BlockIndex::Presence;
    bool Blocked(const fx::vec3& origin, int direction, PieceId self = -1, const Presence& present = {}) const;
    // Blocked from a piece's own cell along its own arrow; a prop always counts as blocked.
    bool IsBlocked(PieceId id) const;
    // Every piece in play ahead of `origin`, nearest first (id order between equal distances).
    std::vector<Blocker> InDirection(const fx::vec3& origin, int direction, PieceId self = -1, const Presence& present = {}) const;
    // The pieces that a tap would free now, in id order.
    std::vector<PieceId> FreePieces() const;

    // The budget of level `level` with `cubes` ordinary cubes: twenty spare moves, ten on every
    // fifth (hard) level. The level number counts, not the file number.
    static int LevelMoves(int cubes, int level) { return cubes + (level % 5 == 0 ? 10 : 20); }

    // Counts every change of a home cell or of the set of pieces (the index rebuilds on it).
    uint64_t HomeGeneration() const { return _homeGeneration; }

private:
    const BlockIndex& Index() const;

    std::vector<Piece> _pieces;
    int _movesLeft = 0;
    uint64_t _homeGeneration = 0;
    mutable BlockIndex _index;
};
