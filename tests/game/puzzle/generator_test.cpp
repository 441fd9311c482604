// The solvable generator: the fast exact CanSolve against the plain peeling, and the search's
// guarantees (attempts, duplicates, cancellation, results that always clear).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <cstring>
#include <random>

#include "PuzzleTestKit.h"
#include "SolvableLiteral.h"
#include "game/puzzle/SolvableGenerator.h"

namespace {
Assignment RandomAssignment(std::mt19937& rng, int count, int span, bool offGrid) {
    Assignment a;
    std::uniform_int_distribution<int> cell(0, span - 1), dir(0, 5), jitterKind(0, 5);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 p(cell(rng), cell(rng), cell(rng));
        if (offGrid) {
            // Off the grid, often right at the 0.01 line tolerance.
            for (int k = 0; k < 3; ++k) {
                switch (jitterKind(rng)) {
                case 0: p[k] += jitter(rng); break;
                case 1: p[k] += 0.01f; break;
                case 2: p[k] += 0.0099f; break;
                case 3: p[k] += 0.5f; break;
                default: break;
                }
            }
        }
        a[PKey(p)] = dir(rng);
    }
    return a;
}
}  // namespace

TEST(SolvableGenerator, FastCanSolveAgreesWithPeelingOnRandomAssignments) {
    std::mt19937 rng(20240611);
    int solvable = 0, total = 0;
    for (int round = 0; round < 4000; ++round) {
        const bool offGrid = round % 3 == 0;
        const int count = 1 + static_cast<int>(rng() % 40);
        const int span = 2 + static_cast<int>(rng() % 4);
        const Assignment a = RandomAssignment(rng, count, span, offGrid);
        const bool literal = puzzletest::CanSolveLiteral(a);
        ASSERT_EQ(SolvableGenerator::CanSolve(a), literal) << "round " << round << " size " << a.size();
        solvable += literal ? 1 : 0;
        ++total;
    }
    // A grid far from the origin whose coordinates are not whole sixteenths (x = 1000.1 + k is
    // exact in float, so it is still a grid once anchored at its minimum).
    for (int round = 0; round < 300; ++round) {
        const Assignment plain = RandomAssignment(rng, 2 + static_cast<int>(rng() % 30), 4, false);
        Assignment shifted;
        for (const auto& [k, d] : plain) shifted[PKey(k.x + 1000.1f, k.y, k.z)] = d;
        ASSERT_EQ(SolvableGenerator::CanSolve(shifted), puzzletest::CanSolveLiteral(shifted)) << "shifted round " << round;
    }
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(solvable, total / 10);
    EXPECT_LT(solvable, total * 9 / 10);
}

// The flat list answers as the map that takes its entries in turn: positions listed twice (the
// later direction wins, 0 and -0 are one position), lines longer than 64 cells, off the grid.
TEST(SolvableGenerator, FlatListAgreesWithTheMapOfItsEntries) {
    std::mt19937 rng(5150);
    for (int round = 0; round < 3000; ++round) {
        const int kind = round % 4;  // 0 plain, 1 repeats, 2 long lines, 3 off the grid
        const Assignment base = RandomAssignment(rng, 1 + static_cast<int>(rng() % 30), 2 + static_cast<int>(rng() % 4), kind == 3);
        std::vector<SolvableGenerator::Arrow> flat;
        for (const auto& [k, d] : base) flat.push_back({k.ToV3(), d});
        if (kind == 1 && !flat.empty())
            for (int r = 0; r < 3; ++r) {
                SolvableGenerator::Arrow again = flat[rng() % flat.size()];
                again.dir = static_cast<int>(rng() % 6);
                for (float& c : {std::ref(again.pos.x), std::ref(again.pos.y)}) c = c == 0.0f ? -0.0f : c;
                flat.push_back(again);
            }
        if (kind == 2) flat.push_back({{70.0f, flat[0].pos.y, flat[0].pos.z}, static_cast<int>(rng() % 6)});
        Assignment inTurn;
        for (const auto& a : flat) inTurn[PKey(a.pos)] = a.dir;
        ASSERT_EQ(SolvableGenerator::CanSolve(flat), puzzletest::CanSolveLiteral(inTurn)) << "round " << round << " size " << flat.size();
    }
}

// Coordinates that the lattice sweep must turn away (not finite, too far out for exact
// sixteenths, just inside and outside its range, negative zero) beside a small stack that needs
// the right order: both forms still answer as the plain peeling.
TEST(SolvableGenerator, CoordinatesOffTheLatticeAgreeWithPeeling) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {nan, inf, -inf, 262143.9375f, 262144.0f, -262144.0f, 1.0e7f, -0.0f, 0.03125f, 1.0e-3f};
    std::mt19937 rng(31);
    for (float v : odd)
        for (int axis = 0; axis < 3; ++axis)
            for (int round = 0; round < 40; ++round) {
                Assignment a = RandomAssignment(rng, 2 + static_cast<int>(rng() % 8), 3, false);
                glm::vec3 p(static_cast<float>(rng() % 3), static_cast<float>(rng() % 3), static_cast<float>(rng() % 3));
                p[axis] = v;
                a[PKey(p)] = static_cast<int>(rng() % 6);
                std::vector<SolvableGenerator::Arrow> flat;
                for (const auto& [k, d] : a) flat.push_back({k.ToV3(), d});
                const bool literal = puzzletest::CanSolveLiteral(a);
                ASSERT_EQ(SolvableGenerator::CanSolve(a), literal) << "value " << v << " axis " << axis << " round " << round;
                ASSERT_EQ(SolvableGenerator::CanSolve(flat), literal) << "value " << v << " axis " << axis << " round " << round;
            }
}

TEST(SolvableGenerator, SearchMatchesThePlainSearchStepForStep) {
    std::mt19937 rng(77);
    for (int round = 0; round < 120; ++round) {
        std::vector<glm::vec3> pos;
        const int n = 1 + static_cast<int>(rng() % 30);
        // Every seventh round spreads along lines longer than 64 cells.
        const unsigned spread = round % 7 == 3 ? 90 : 4;
        for (int i = 0; i < n; ++i) pos.emplace_back(rng() % spread, rng() % 4, round % 4 == 0 ? (rng() % 4) * 0.5f : rng() % 3);
        if (round % 5 == 0) pos.push_back(pos.front());  // a position listed twice
        Assignment fast, plain;
        const bool a = SolvableGenerator::TryGenerate(pos, fast, 3, nullptr, 1000 + round);
        const bool b = puzzletest::TryGenerateLiteral(pos, plain, 3, nullptr, 1000 + round);
        ASSERT_EQ(a, b) << round;
        ASSERT_EQ(fast, plain) << round;
        if (a) {
            EXPECT_TRUE(puzzletest::CanSolveLiteral(fast));
        }
    }
}

TEST(SolvableGenerator, ResultsCoverEveryPositionAndAlwaysClear) {
    const auto block = puzzletest::Block(6);
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Assignment r;
        ASSERT_TRUE(SolvableGenerator::TryGenerate(block, r, 300, nullptr, seed));
        EXPECT_EQ(r.size(), block.size());
        EXPECT_TRUE(SolvableGenerator::CanSolve(r));
        EXPECT_TRUE(puzzletest::CanSolveLiteral(r));
    }
    // Two stacked positions never come back as "lower up, upper down".
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Assignment r;
        ASSERT_TRUE(SolvableGenerator::TryGenerate({{0, 0, 0}, {0, 1, 0}}, r, 1, nullptr, seed));
        EXPECT_FALSE(r[PKey(0, 0, 0)] == 0 && r[PKey(0, 1, 0)] == 1);
    }
}

// Fingerprints of what the search gave for these blocks and seeds when it still checked every
// step by peeling: the fast search must keep giving exactly those assignments.
TEST(SolvableGenerator, BigBlocksGetTheAssignmentsTheyAlwaysGot) {
    struct Case {
        int edge;
        float lift;  // moves the block off whole coordinates
        uint64_t seed, fingerprint;
    } cases[] = {
        {6, 0.5f, 1, 0x964a0507601377fdull},  {10, 0.0f, 1, 0x8d134b371b1e34e2ull}, {10, 0.0f, 2, 0x31b77c1d80a61612ull},
        {10, 0.0f, 3, 0x2ced46aad0e68a4eull}, {20, 0.0f, 1, 0x268ebb52748dec15ull},
    };
    for (const Case& c : cases) {
        auto pos = puzzletest::Block(c.edge);
        for (auto& p : pos) p.y += c.lift;
        Assignment a;
        ASSERT_TRUE(SolvableGenerator::TryGenerate(pos, a, 300, nullptr, c.seed));
        uint64_t h = 1469598103934665603ull;
        for (const auto& p : pos) h = (h ^ static_cast<uint64_t>(a.at(PKey(p)))) * 1099511628211ull;
        EXPECT_EQ(h, c.fingerprint) << "edge " << c.edge << " seed " << c.seed;
    }
}

TEST(SolvableGenerator, EdgeCasesAndCancellation) {
    Assignment r;
    EXPECT_TRUE(SolvableGenerator::TryGenerate({}, r, 1));
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(SolvableGenerator::TryGenerate({}, r, 0));
    EXPECT_FALSE(SolvableGenerator::TryGenerate({{1, 2, 3}}, r, -4));
    ASSERT_TRUE(SolvableGenerator::TryGenerate({{1, 2, 3}}, r, 1));
    ASSERT_EQ(r.size(), 1u);

    // A stop test that is already true: no work, no result.
    int calls = 0;
    r[PKey(9, 9, 9)] = 1;
    EXPECT_FALSE(SolvableGenerator::TryGenerate(puzzletest::Block(4), r, 300, [&] {
        ++calls;
        return true;
    }));
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(calls, 1);

    // Asked before each attempt and before each position: turning true mid-attempt ends it there.
    calls = 0;
    EXPECT_FALSE(SolvableGenerator::TryGenerate(puzzletest::Block(3), r, 300, [&] { return ++calls > 5; }));
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(r.empty());
}

TEST(SolvableGenerator, BlockedRuleAndKeys) {
    PKeySet occ{PKey(0, 0, 0), PKey(0, 3, 0), PKey(0.0099f, -2, 0), PKey(0.01f, 5, 0)};
    const glm::vec3 up = SolvableGenerator::DirVecs[0], down = SolvableGenerator::DirVecs[1];
    EXPECT_TRUE(SolvableGenerator::IsBlocked({0, 0, 0}, up, occ));
    EXPECT_TRUE(SolvableGenerator::IsBlocked({0, 0, 0}, down, occ));                     // 0.0099 off the line still blocks
    EXPECT_FALSE(SolvableGenerator::IsBlocked({0, 4, 0}, up, occ));                      // 0.01 off does not
    EXPECT_FALSE(SolvableGenerator::IsBlocked({0, 3, 0}, SolvableGenerator::DirVecs[3], occ));
    EXPECT_NE(PKey(1, 2, 3), PKey(1, 2, 3.0001f));
    EXPECT_EQ(PKey(1, 2, 3).ToString(), "(1,2,3)");
    EXPECT_EQ(PKey(0.5f, -2, 3.25f).ToString(), "(0.5,-2,3.25)");
    EXPECT_EQ(PKey(0.0f, 1, 1).GetHashCode(), PKey(-0.0f, 1, 1).GetHashCode());
    // The combination of the three float hashes.
    const PKey k(1, 2, 3);
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    };
    EXPECT_EQ(static_cast<uint32_t>(k.GetHashCode()), 961u * bits(1) + 31u * bits(2) + bits(3) + 506447u);
}
