#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/app/Random.h"

using fx::Random;

namespace {

// A generator that hands out a fixed list, to reach the draws' rare branches.
struct Scripted {
    using result_type = uint64_t;
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return UINT64_MAX; }
    std::vector<uint64_t> values;
    size_t at = 0;
    uint64_t operator()() { return values.at(at++); }
};

}  // namespace

// The same seed gives these numbers with every compiler and library, the browser's included.
TEST(Random, FirstDrawsOfASeedArePinned) {
    Random r(5);
    std::vector<uint32_t> next;
    for (int i = 0; i < 3; ++i) next.push_back(r.next());
    EXPECT_EQ(next, (std::vector<uint32_t>{2760220342u, 2109815904u, 1091320936u}));

    r.seed(5);
    std::vector<float> unit;
    for (int i = 0; i < 3; ++i) unit.push_back(r.value());
    EXPECT_EQ(unit, (std::vector<float>{0.673064888f, 0.0384946093f, 0.225288555f}));

    r.seed(5);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.range(-3, 4));
    EXPECT_EQ(ints, (std::vector<int>{1, -3, -2, 1, -3, -3, -3, 1}));

    r.seed(5);
    std::vector<int> big;
    for (int i = 0; i < 3; ++i) big.push_back(r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    EXPECT_EQ(big, (std::vector<int>{743308101, -1982150554, -1179876664}));
}

TEST(Random, EdgesOfTheDraws) {
    Random r(1);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, 2), 4);

    // The top draw would round up to 1; it is taken just below.
    Scripted top{{UINT64_MAX, UINT64_MAX}};
    EXPECT_LT(fx::draw::Unit(top), 1.0);
    EXPECT_LT(fx::draw::UnitF(top), 1.0f);
    Scripted zero{{0}};
    EXPECT_EQ(fx::draw::Unit(zero), 0.0);

    // Spans of three: 2^64 mod 3 is 1, so a product whose low half is 0 would favour 0 and is drawn
    // again; the next draw is taken.
    Scripted biased{{0, 1}};
    EXPECT_EQ(fx::draw::Below(biased, 3), 0u);
    EXPECT_EQ(biased.at, 2u);
    Scripted top3{{UINT64_MAX}};
    EXPECT_EQ(fx::draw::Below(top3, 3), 2u);

    // A full 64-bit span takes the draw as it is.
    Scripted full{{12345}};
    EXPECT_EQ(fx::draw::Between(full, 0, UINT64_MAX), 12345u);
}

#if defined(__GLIBCXX__)
// Levels and games made before these draws came from libstdc++'s distributions: where that is
// the library, they agree draw for draw, on spans that redraw often and on negative ranges.
TEST(Random, AgreesWithTheDistributionsLevelsWereMadeWith) {
    const int intSpans[][2] = {{0, 0}, {0, 1}, {0, 5}, {-25, 25}, {-3, 3}, {0, 1 << 30},
                               {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    const uint64_t sizeSpans[] = {1, 2, 3, 7, 1000, (uint64_t{1} << 63) + 1, UINT64_MAX - 1};
    for (uint64_t seed : {uint64_t{1}, uint64_t{5}, uint64_t{0x5eed}, uint64_t{987654321}}) {
        std::mt19937_64 ours(seed), theirs(seed);
        for (int round = 0; round < 200; ++round) {
            for (const auto& s : intSpans)
                ASSERT_EQ(fx::draw::Int(ours, s[0], s[1]), std::uniform_int_distribution<int>(s[0], s[1])(theirs));
            for (uint64_t n : sizeSpans)
                ASSERT_EQ(fx::draw::Index(ours, n), std::uniform_int_distribution<size_t>(0, n - 1)(theirs));
            ASSERT_EQ(fx::draw::Real(ours, -25, 25), std::uniform_real_distribution<double>(-25, 25)(theirs));
            ASSERT_EQ(fx::draw::Unit(ours), std::uniform_real_distribution<double>(0, 1)(theirs));
            ASSERT_EQ(fx::draw::UnitF(ours), std::uniform_real_distribution<float>(0, 1)(theirs));
        }
    }
}
#endif
