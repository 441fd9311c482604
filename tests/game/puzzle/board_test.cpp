// The rules on the plain board, without a scene: a table of boards and taps, and the indexed
// queries against their plain walks on random boards.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BlockingLiteral.h"
#include "game/puzzle/Board.h"

namespace {

// The fourth field of Piece is always set to true here, so every piece starts on the board; only
// the prop and active flags can be chosen.
Piece P(fx::vec3 home, int dir, bool prop = false, bool active = true) { return Piece{home, dir, prop, true, active}; }

// One tap's steps written out: "freed", "blocked(2,1)", "blocked-prop(3)", "won", "out", and
// "ignored" for a tap that did nothing.
std::string Describe(const TapResult& r) {
    // A refused tap gets its own word, so that it can't be confused with an accepted one that
    // wrote no steps.
    if (!r.Accepted()) return "ignored";
    std::string s;
    for (const TapStep& step : r.steps) {
        if (!s.empty()) s += " ";
        switch (step.kind) {
        case TapStep::Kind::Freed: s += "freed"; break;
        case TapStep::Kind::Won: s += "won"; break;
        case TapStep::Kind::MovesOut: s += "out"; break;
        case TapStep::Kind::Blocked:
            s += step.intoProp ? "blocked-prop(" : "blocked(";
            // Ids are written in the order of the chain, so the expected text checks the sorting
            // as well as the members.
            for (size_t i = 0; i < step.chain.size(); ++i) s += (i ? "," : "") + std::to_string(step.chain[i].id);
            s += ")";
            break;
        }
    }
    return s;
}

// The expected text is in the form that Describe writes, and movesAfter is checked on the board
// and in the tap's result.
struct Tap {
    PieceId id;
    const char* expect;
    int movesAfter;
};

// Pieces get their ids from their place in the list, starting at 0. Taps are played in turn on one
// board, so each one sees what the earlier ones did.
struct Case {
    const char* name;
    std::vector<Piece> pieces;
    int moves;
    std::vector<Tap> taps;
};

}  // namespace

TEST(BoardRules, TapTable) {
    // An accepted tap costs one move whether it frees or not; an ignored one costs nothing. In the
    // second row, 5 moves go to 4 on the blocked tap, 3 when piece 1 is freed, and 2 when piece 0
    // follows and wins. Winning comes before running out: the last piece freed with the last move
    // gives "freed won" at 0 moves, without "out".
    const Case cases[] = {
        {"a clear path frees; the last ordinary piece wins",
         {P({0, 0, 0}, 0), P({1, 0, 0}, 0)}, 5,
         {{0, "freed", 4}, {1, "freed won", 3}}},
        {"a piece anywhere ahead blocks, and the tap still costs a move",
         {P({0, 0, 0}, 0), P({0, 3, 0}, 2)}, 5,
         {{0, "blocked(1)", 4}, {1, "freed", 3}, {0, "freed won", 2}}},
        {"the chain runs nearest first, whatever the ids",
         {P({0, 0, 0}, 0), P({0, 4, 0}, 0), P({0, 1, 0}, 0), P({0, 2, 0}, 0)}, 9,
         {{0, "blocked(2,3,1)", 8}}},
        {"equal distances keep id order",
         {P({0, 0, 0}, 3), P({2, 0.5f, 0}, 0), P({2, -0.5f, 0}, 0)}, 9,
         {{0, "blocked(1,2)", 8}}},
        {"freeing the nearer blocker leaves the farther one in the way",
         {P({0, 0, 0}, 0), P({0, 1, 0}, 3), P({0, 3, 0}, 3)}, 9,
         {{1, "freed", 8}, {0, "blocked(2)", 7}, {2, "freed", 6}, {0, "freed won", 5}}},
        {"the side reach is 0.5 inclusive",
         {P({0, 0, 0}, 0), P({0.5f, 3, 0}, 3), P({0, 0, 0}, 0), P({-0.51f, 3, 5}, 3)}, 9,
         {{0, "blocked(1)", 8}}},
        {"0.51 off the line is clear", {P({0, 0, 0}, 0), P({0.51f, 3, 0}, 3)}, 9, {{0, "freed", 8}}},
        {"behind and beside at the same height do not block",
         {P({0, 0, 0}, 0), P({0, -2, 0}, 0), P({1, 0, 0}, 1), P({0, 0, 0}, 4)}, 9,
         {{0, "freed", 8}}},
        {"a prop ahead takes the run; the tapped piece stays until it is freed",
         {P({0, 0, 0}, 4), P({0, 0, 2}, 0, true), P({5, 5, 5}, 0)}, 9,
         {{0, "blocked-prop(1)", 8}, {1, "ignored", 8}}},
        {"a prop behind an ordinary blocker still counts in the chain",
         {P({0, 0, 0}, 2), P({-1, 0, 0}, 0), P({-3, 0, 0}, 0, true)}, 9,
         {{0, "blocked(1,2)", 8}}},
        {"props alone do not hold off the win",
         {P({0, 0, 0}, 0), P({3, 0, 0}, 0, true)}, 9,
         {{0, "freed won", 8}}},
        {"the last move on a blocked piece runs out", {P({0, 0, 0}, 0), P({0, 1, 0}, 0)}, 1,
         {{0, "blocked(1) out", 0}, {1, "ignored", 0}}},
        {"the last move freeing a piece with others left runs out", {P({0, 0, 0}, 0), P({4, 0, 0}, 0)}, 1,
         {{0, "freed out", 0}}},
        {"the last move on the last piece wins", {P({0, 0, 0}, 0)}, 1, {{0, "freed won", 0}}},
        {"no moves: nothing happens", {P({0, 0, 0}, 0)}, 0, {{0, "ignored", 0}}},
        {"a freed piece cannot be tapped again", {P({0, 0, 0}, 0), P({2, 0, 0}, 0)}, 9,
         {{0, "freed", 8}, {0, "ignored", 8}}},
        {"ids off the board are ignored", {P({0, 0, 0}, 0)}, 9, {{-1, "ignored", 9}, {1, "ignored", 9}}},
        {"a switched-off piece does not block, yet it is still to clear",
         {P({0, 0, 0}, 0), P({0, 2, 0}, 0, false, false)}, 1,
         {{0, "freed out", 0}}},
        {"7 reads as down, 9 as right", {P({0, 0, 0}, 7), P({0, -1, 0}, 9), P({3, -1, 0}, 1)}, 9,
         {{0, "blocked(1)", 8}, {1, "blocked(2)", 7}}},
        {"12 has no axis: never blocked", {P({0, 0, 0}, 12), P({0, 1, 0}, 0)}, 9, {{0, "freed", 8}}},
        {"back along -z", {P({0, 0, 0}, 5), P({0, 0.2f, -4}, 0)}, 9, {{0, "blocked(1)", 8}}},
    };
    for (const Case& c : cases) {
        // Each row gets a new board, so freed pieces and spent moves do not carry over.
        Board b;
        for (const Piece& p : c.pieces) b.Add(p);
        b.SetMoves(c.moves);
        for (size_t i = 0; i < c.taps.size(); ++i) {
            const Tap& t = c.taps[i];
            const TapResult r = b.Tap(t.id);
            EXPECT_EQ(Describe(r), t.expect) << c.name << ", tap " << i;
            // The board's own count and the one in the result are checked separately, since a
            // caller may read either.
            EXPECT_EQ(b.MovesLeft(), t.movesAfter) << c.name << ", tap " << i;
            EXPECT_EQ(r.movesLeft, t.movesAfter) << c.name << ", tap " << i;
        }
    }
}

TEST(BoardRules, ChainDistancesAreStraightLinesBetweenHomes) {
    Board b;
    b.Add(P({0, 0, 0}, 0));
    b.Add(P({0.5f, 3, 0}, 0));
    b.Add(P({0, 1, 0}, 0));
    b.SetMoves(3);
    const TapResult r = b.Tap(0);
    // Piece 2 is one unit away and piece 1 about 3.04, so the chain runs against id order.
    ASSERT_EQ(Describe(r), "blocked(2,1)");
    EXPECT_FLOAT_EQ(r.steps[0].chain[0].distance, 1.0f);
    // The distance includes the sideways offset: the root of 0.25 + 9, about 3.04, and not the 3
    // units measured along the axis.
    EXPECT_FLOAT_EQ(r.steps[0].chain[1].distance, glm::length(fx::vec3(0.5f, 3, 0)));
}

// What the bomb and the refresh do to a board between taps.
TEST(BoardRules, FreeSetDirectionAndHome) {
    Board b;
    const PieceId a = b.Add(P({0, 0, 0}, 0));
    const PieceId up = b.Add(P({0, 2, 0}, 0));
    const PieceId prop = b.Add(P({3, 0, 0}, 0, true));
    b.SetMoves(5);
    // Piece a points up at the piece two units above it, which has nothing ahead of it. That
    // leaves one free piece, as the prop is never counted as free.
    EXPECT_TRUE(b.IsBlocked(a));
    EXPECT_TRUE(b.IsBlocked(prop)) << "a prop always counts as blocked";
    EXPECT_EQ(b.FreePieces(), std::vector<PieceId>{up});
    b.SetDirection(a, 3);  // now towards the prop
    // This blocked tap is the only one that costs a move here, which is why 4 of the 5 moves are
    // left further down.
    EXPECT_EQ(Describe(b.Tap(a)), "blocked-prop(2)");
    // Five units up, the prop is far off the line going right from a, so a becomes free. The
    // queries before this have already used the old home, so a stale index would still report a as
    // blocked.
    b.SetHome(prop, {3, 5, 0});  // the index follows a moved home
    EXPECT_EQ(b.FreePieces(), (std::vector<PieceId>{a, up}));
    b.Free(up);  // taken out without a move
    EXPECT_EQ(b.MovesLeft(), 4);
    // Piece a is still on the board and moves are left, so the game is neither won nor lost.
    EXPECT_EQ(b.CheckWinLose(), Outcome::None);
    b.Free(a);
    EXPECT_EQ(b.CheckWinLose(), Outcome::Won);
    EXPECT_EQ(Describe(b.Tap(a)), "ignored");
    // With no moves and no ordinary pieces both endings could apply, and the win has to be tested
    // first.
    b.SetMoves(0);
    EXPECT_EQ(b.CheckWinLose(), Outcome::Won) << "no ordinary piece left wins also without moves";
}

TEST(BoardRules, DirectionsAxesAndBudgets) {
    EXPECT_EQ(Board::DirectionVector(3), fx::vec3(1, 0, 0));
    EXPECT_EQ(Board::DirectionVector(7), fx::vec3(0.0f)) << "bumps know only 0 to 5";
    // The blocking test reads 7 as down although its vector above is zero, so the two must not be
    // folded into one lookup. A direction of -1 has no axis and matches nothing.
    EXPECT_TRUE(Board::IsInDirection({0, 0, 0}, {0, -1, 0}, 7, 0.5f));
    EXPECT_FALSE(Board::IsInDirection({0, 0, 0}, {0, 1, 0}, -1, 0.5f));
    // Twenty spare moves, ten on every fifth level.
    EXPECT_EQ(Board::LevelMoves(3, 7), 23);
    // Level 10 is a fifth level, so 36 gets ten more and makes 46; level 7 is not, so 3 gets
    // twenty and makes 23.
    EXPECT_EQ(Board::LevelMoves(36, 10), 46);
}

// The indexed board against plain walks over its pieces, on random boards that change between
// queries (homes moved, arrows turned, pieces switched off or freed) and are played by taps. Every
// other board is a whole grid, where each line of cells sees only itself (the index's fast path).
TEST(BoardRules, IndexedQueriesAndTapsMatchPlainWalks) {
    using puzzletest::BoardBlockersLiteral;
    using puzzletest::BoardTapLiteral;
    std::mt19937 rng(2024);
    // Directions go up to 13, past the values that are read as one of the six, so pieces without
    // an axis such as 12 are compared as well.
    std::uniform_int_distribution<int> cell(-3, 3), dir(0, 13), kind(0, 7);
    bool grid = false;
    // On grid rounds the point comes back untouched and no random numbers are drawn. Otherwise
    // half of the kinds move a coordinate, often to exactly 0.5 or just past it, where the side
    // reach ends.
    auto jitter = [&](fx::vec3 p) {
        if (grid) return p;
        for (int k = 0; k < 3; ++k) switch (kind(rng)) {
            case 0: p[k] += 0.5f; break;
            case 1: p[k] -= 0.5f; break;
            case 2: p[k] += 0.51f; break;
            case 3: p[k] += std::uniform_real_distribution<float>(-0.6f, 0.6f)(rng); break;
            default: break;
            }
        return p;
    };
    for (int round = 0; round < 80; ++round) {
        grid = round % 2 == 0;
        // Both boards get the same pieces, moves and edits. They must stay in step, because from
        // here on each is changed by its own code and any difference would carry into later steps.
        Board fast, plain;  // plain is walked and played by the literal forms only
        const int n = 2 + static_cast<int>(rng() % 90);
        for (int i = 0; i < n; ++i) {
            const Piece p{jitter(fx::vec3(cell(rng), cell(rng), cell(rng))), dir(rng), rng() % 10 == 0, rng() % 20 != 0, rng() % 12 != 0};
            fast.Add(p);
            plain.Add(p);
        }
        // With three steps per piece and about half of them taps, a board can run out of moves
        // before the loop ends, so ignored taps on a finished game are compared too.
        fast.SetMoves(n + 3);
        plain.SetMoves(n + 3);
        for (int step = 0; step < 3 * n; ++step) {
            // Every piece is asked before each edit, freed and switched-off ones included. The
            // index is therefore in use when the edit comes, and a missed update shows on the next
            // pass.
            for (PieceId id = 0; id < static_cast<PieceId>(n); ++id) {
                const Piece& p = plain.Get(id);
                const auto slow = BoardBlockersLiteral(plain, p.home, p.direction, id);
                const auto got = fast.InDirection(p.home, p.direction, id);
                ASSERT_EQ(got.size(), slow.size()) << round << "/" << step << " piece " << id;
                for (size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].id, slow[i].id);
                    EXPECT_EQ(got[i].distance, slow[i].distance);
                }
                // A prop counts as blocked even with an empty chain, so it has to be allowed for
                // beside the plain walk.
                ASSERT_EQ(fast.IsBlocked(id), p.prop || !slow.empty()) << round << "/" << step << " piece " << id;
            }
            const PieceId id = static_cast<PieceId>(rng() % static_cast<unsigned>(n));
            switch (rng() % 8) {
            case 0: {
                // The home is drawn once and given to both boards; a second draw would set them
                // apart.
                const fx::vec3 h = jitter(fx::vec3(cell(rng), cell(rng), cell(rng)));
                fast.SetHome(id, h);
                plain.SetHome(id, h);
                break;
            }
            case 1: {
                const int d = dir(rng);
                fast.SetDirection(id, d);
                plain.SetDirection(id, d);
                break;
            }
            case 2: {
                const bool on = rng() % 2 == 0;
                fast.SetActive(id, on);
                plain.SetActive(id, on);
                break;
            }
            case 3:
                fast.Free(id);
                plain.Free(id);
                break;
            default:
                // Half of the draws land here. The literal form plays the tap on the plain board
                // and changes it, so both boards move on by the same tap.
                ASSERT_EQ(Describe(fast.Tap(id)), Describe(BoardTapLiteral(plain, id))) << round << "/" << step << " tap " << id;
                ASSERT_EQ(fast.MovesLeft(), plain.MovesLeft());
                break;
            }
        }
    }
}
