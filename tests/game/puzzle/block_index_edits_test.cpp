// The block index keeps its sorted lists between builds and merges in only the homes that
// changed: after any run of edits it must answer exactly as an index built from nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "game/puzzle/Board.h"

namespace {
// The copy is in id order, so entry i is piece i. Taking an entry out and refilling gives every
// later piece an id one lower.
std::vector<Piece> PiecesOf(const Board& b) {
    std::vector<Piece> out;
    for (size_t i = 0; i < b.Size(); ++i) out.push_back(b.Get(static_cast<PieceId>(i)));
    return out;
}

// Clearing and adding go through the same Board object, so on the kept board this is an edit to an
// existing index, while on a new board it is a first build.
void Fill(Board& b, const std::vector<Piece>& pieces) {
    b.ClearPieces();
    for (const Piece& p : pieces) b.Add(p);
}

// Every query of the kept board against a board made afresh from the same pieces.
void ExpectSameAnswers(const Board& kept, const std::string& step) {
    Board fresh;
    Fill(fresh, PiecesOf(kept));
    // An ASSERT here ends only this helper, not the test that called it, so one failing step does
    // not stop the later edits. It guards the loops below, which take both boards to hold the same
    // pieces.
    ASSERT_EQ(kept.FreePieces(), fresh.FreePieces()) << step;
    for (size_t i = 0; i < kept.Size(); ++i) {
        const PieceId id = static_cast<PieceId>(i);
        EXPECT_EQ(kept.IsBlocked(id), fresh.IsBlocked(id)) << step << ", piece " << i;
        // All six directions are asked for each piece, not just its own, so that a wrongly merged
        // list shows even where no piece points along it.
        for (int dir = 0; dir < 6; ++dir) {
            const auto a = kept.InDirection(kept.Get(id).home, dir, id);
            const auto b = fresh.InDirection(kept.Get(id).home, dir, id);
            ASSERT_EQ(a.size(), b.size()) << step << ", piece " << i << ", direction " << dir;
            for (size_t k = 0; k < a.size(); ++k) {
                // Ids are compared place by place, so the order among equal distances has to agree
                // too. Distances must be equal bit for bit, give or take the sign of zero, with no
                // tolerance.
                EXPECT_EQ(a[k].id, b[k].id) << step << ", piece " << i << ", direction " << dir;
                EXPECT_EQ(a[k].distance, b[k].distance) << step << ", piece " << i << ", direction " << dir;
            }
        }
    }
}
}  // namespace

TEST(BlockIndexEdits, AnIndexKeptAcrossEditsAnswersAsOneBuiltAfresh) {
    std::mt19937 rng(11);
    // Half steps in a small box, so that lines share cells and homes coincide; a few odd ones.
    std::uniform_int_distribution<int> step(-6, 6);
    // One home in forty has a NaN coordinate and one in forty a negative zero; the rest lie
    // between -3 and 3, thirteen values to an axis.
    const auto home = [&]() -> fx::vec3 {
        const int odd = static_cast<int>(rng() % 40);
        if (odd == 0) return {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f};
        if (odd == 1) return {-0.0f, 0.5f * static_cast<float>(step(rng)), 0.0f};
        return {0.5f * static_cast<float>(step(rng)), 0.5f * static_cast<float>(step(rng)), 0.5f * static_cast<float>(step(rng))};
    };
    const auto piece = [&] { return Piece{home(), static_cast<int>(rng() % 6), rng() % 9 == 0, true, rng() % 7 != 0}; };
    // The end of the run is clamped to the list, so asking for more than is left takes out just
    // the tail. The start must lie within the list.
    const auto eraseAt = [](std::vector<Piece>& v, size_t at, size_t n) { v.erase(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(std::min(v.size(), at + n))); };

    struct Edit {
        const char* name;
        std::function<void(Board&)> apply;
    };
    // The order matters, as the edits use fixed ids and need enough pieces left. In the first
    // round the size goes 40, 39, 38, 37, then 28 after the run of nine, 27 after the swap, 13
    // when halved, and 30 at the end.
    const std::vector<Edit> edits = {
        {"pieces added one at a time", [&](Board& b) { for (int k = 0; k < 40; ++k) { b.Add(piece()); ExpectSameAnswers(b, "adding"); } }},
        {"one taken out of the middle (later ids shift)", [&](Board& b) { auto v = PiecesOf(b); eraseAt(v, v.size() / 2, 1); Fill(b, v); }},
        {"the first taken out", [&](Board& b) { auto v = PiecesOf(b); eraseAt(v, 0, 1); Fill(b, v); }},
        {"the last taken out", [&](Board& b) { auto v = PiecesOf(b); v.pop_back(); Fill(b, v); }},
        {"a run of nine taken out", [&](Board& b) { auto v = PiecesOf(b); eraseAt(v, 3, 9); Fill(b, v); }},
        {"two homes moved", [&](Board& b) { b.SetHome(1, home()); b.SetHome(static_cast<PieceId>(b.Size() - 2), home()); }},
        {"one moved onto another's home", [&](Board& b) { b.SetHome(4, b.Get(5).home); }},
        {"one taken out and one put in its place", [&](Board& b) { auto v = PiecesOf(b); v[7] = piece(); eraseAt(v, 2, 1); Fill(b, v); }},
        {"refilled unchanged", [&](Board& b) { Fill(b, PiecesOf(b)); }},
        {"every home moved", [&](Board& b) { for (size_t i = 0; i < b.Size(); ++i) b.SetHome(static_cast<PieceId>(i), home()); }},
        {"halved", [&](Board& b) { auto v = PiecesOf(b); v.resize(v.size() / 2); Fill(b, v); }},
        {"emptied, then refilled", [&](Board& b) { b.ClearPieces(); ExpectSameAnswers(b, "empty"); for (int k = 0; k < 30; ++k) b.Add(piece()); }},
    };
    // One board lives through all rounds, so each edit meets the lists left by the one before.
    // Rounds two and three begin with 30 pieces in place instead of none.
    Board kept;
    for (int round = 0; round < 3; ++round)
        for (const Edit& e : edits) {
            e.apply(kept);
            ExpectSameAnswers(kept, std::string(e.name) + " (round " + std::to_string(round) + ")");
        }
}
