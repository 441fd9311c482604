// The level generator: arrows assigned with a witness order, the shape families, the level plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Arrows.h"
#include "Check.h"
#include "Design.h"
#include "Shapes.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/SolvableGenerator.h"

using namespace levels;

namespace {

// True when to lies on the line leaving from in direction dir, at any distance. A direction has
// one nonzero axis, so the other two differences must be 0. With an upward arrow at (0, 0, 0), the
// cell (0, 3, 0) is ahead. A cell is not ahead of itself, as its difference is 0.
bool Ahead(const Cell& from, int dir, const Cell& to) {
    const int* d = kDirVec[dir];
    int dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    if (d[0]) return dy == 0 && dz == 0 && dx * d[0] > 0;
    if (d[1]) return dx == 0 && dz == 0 && dy * d[1] > 0;
    return dx == 0 && dy == 0 && dz * d[2] > 0;
}

// The witness: at its turn, no cube removed later lies ahead of a cube.
bool WitnessHolds(const std::vector<Cell>& cells, const ArrowResult& r) {
    // Turns the removal order into a turn for each cube, so two cubes can be compared directly. A
    // cube absent from the order keeps -1 and never counts as later than another.
    std::vector<int> rank(cells.size(), -1);
    for (size_t k = 0; k < r.order.size(); ++k) rank[static_cast<size_t>(r.order[k])] = static_cast<int>(k);
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = 0; j < cells.size(); ++j)
            if (rank[j] > rank[i] && Ahead(cells[i], r.dir[i], cells[j])) return false;
    return true;
}

Assignment ToAssignment(const std::vector<Cell>& cells, const std::vector<int>& dir) {
    Assignment a;
    // Direction i belongs to cell i, so both lists must be in the same order and of the same
    // length.
    for (size_t i = 0; i < cells.size(); ++i)
        a[PKey(static_cast<float>(cells[i].x), static_cast<float>(cells[i].y), static_cast<float>(cells[i].z))] = dir[i];
    return a;
}

std::vector<Cell> CellsOf(const Voxels& v) {
    std::vector<Cell> c;
    // The sorted order gives each cell a fixed index, which is what ties it to its entry in
    // ArrowResult::dir.
    for (const Voxel& x : v.sorted()) c.push_back(x.p);
    return c;
}

std::vector<Cell> Box(int n) {
    Voxels v;
    // Both corners are included, hence n - 1: Box(6) spans 0 to 5 on each axis and holds 216
    // cells.
    v.box(0, 0, 0, n - 1, n - 1, n - 1, 0);
    return CellsOf(v);
}

}  // namespace

TEST(AssignArrows, WitnessOrderHoldsAndTheGameAgreesItIsSolvable) {
    Voxels ball;
    ball.sphere({0, 0, 0}, 4.2, 0);
    Voxels cloud;  // sparse and irregular
    Rng r(5);
    std::uniform_int_distribution<int> coord(-6, 6);
    // 300 draws over 13 * 13 * 13 = 2197 cells may well hit one twice. Voxels has to keep a single
    // voxel there, because AssignArrows throws on duplicate cells.
    for (int i = 0; i < 300; ++i) cloud.set(coord(r), coord(r), coord(r), 0);
    Voxels line;
    line.box(0, 0, 0, 9, 0, 0, 0);
    const std::vector<std::pair<const char*, std::vector<Cell>>> shapes = {
        {"box", Box(6)}, {"ball", CellsOf(ball)}, {"cloud", CellsOf(cloud)}, {"line", CellsOf(line)}, {"one", {{3, 4, 5}}}};
    const ArrowParams params[] = {{1.0, 0.0, 0.0}, {0.3, 0.5, 0.5}, {0.05, 1.0, 1.0}};
    for (const auto& [name, cells] : shapes)
        for (const ArrowParams& p : params) {
            SCOPED_TRACE(std::string(name) + " freeShare " + std::to_string(p.freeShare));
            Rng rng(11);
            ArrowResult res = AssignArrows(cells, p, rng);
            ASSERT_EQ(res.dir.size(), cells.size());
            std::vector<int> order = res.order;
            // Sorted, a permutation of n cubes reads 0, 1, 2 and so on, so a repeated or skipped
            // index shows at once. WitnessHolds relies on this.
            std::sort(order.begin(), order.end());
            for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i)) << "order is not a permutation";
            EXPECT_TRUE(WitnessHolds(cells, res));
            // The game's own solver gets only the cells and directions, not the witness order, so
            // it is an independent second opinion.
            EXPECT_TRUE(SolvableGenerator::CanSolve(ToAssignment(cells, res.dir)));
            bool solvable = false;
            ArrowStats st = MeasureArrows(cells, res.dir, &solvable);
            EXPECT_TRUE(solvable);
            int freeNow = 0;
            // Counts the free cubes by trying every pair, without the code under test, and then
            // holds both the measured and the returned statistics to that number.
            for (size_t i = 0; i < cells.size(); ++i) {
                bool blocked = false;
                for (size_t j = 0; j < cells.size() && !blocked; ++j) blocked = j != i && Ahead(cells[i], res.dir[i], cells[j]);
                freeNow += !blocked;
            }
            EXPECT_EQ(st.freeAtStart, freeNow);
            EXPECT_EQ(res.stats.freeAtStart, freeNow);
        }
}

TEST(AssignArrows, FreeShareSteersHowManyCubesStartFree) {
    std::vector<Cell> cells = Box(6);
    Rng a(3), b(3);
    ArrowResult easy = AssignArrows(cells, {0.9, 0.2, 0.2}, a);
    ArrowResult hard = AssignArrows(cells, {0.1, 0.9, 0.9}, b);
    // The limits leave slack around the requested shares, because the share steers the result and
    // is not met exactly: asking for 0.9 free allows up to 0.35 blocked, not just 0.1.
    EXPECT_LT(easy.stats.blockedShare(), 0.35);
    EXPECT_GT(hard.stats.blockedShare(), 0.75);
    EXPECT_GT(hard.stats.rounds, easy.stats.rounds);
}

TEST(AssignArrows, RefusesDuplicateCellsAndModelsWiderThanItsLines) {
    Rng rng(1);
    EXPECT_THROW(AssignArrows({{0, 0, 0}, {0, 0, 0}}, {}, rng), std::runtime_error);
    // Coordinates 0 to 63 span 64 cells, the widest that is accepted. One step more, at 64, is
    // refused.
    EXPECT_THROW(AssignArrows({{0, 0, 0}, {64, 0, 0}}, {}, rng), std::runtime_error);
    EXPECT_NO_THROW(AssignArrows({{0, 0, 0}, {63, 0, 0}}, {}, rng));
}

TEST(MeasureArrows, TwoCubesFacingEachOtherNeverClear) {
    // Starts true so that the check below proves the call wrote its answer.
    bool solvable = true;
    ArrowStats st = MeasureArrows({{0, 0, 0}, {1, 0, 0}}, {3, 2}, &solvable);
    EXPECT_FALSE(solvable);
    EXPECT_EQ(st.freeAtStart, 0);
    // The gap from 0 to 3 does not help the lower cube, since anything further along its line
    // blocks it. One cube leaves in each round, which gives 2 rounds.
    st = MeasureArrows({{0, 0, 0}, {0, 3, 0}}, {0, 0}, &solvable);  // a tower: the top one goes first
    EXPECT_TRUE(solvable);
    EXPECT_EQ(st.freeAtStart, 1);
    EXPECT_EQ(st.rounds, 2);
}

TEST(Families, EveryFamilyBuildsValidReproducibleModelsAcrossItsSizes) {
    const auto& fams = Families();
    EXPECT_GE(fams.size(), 30u);
    std::set<std::string> names;
    for (const Family& f : fams) {
        EXPECT_TRUE(names.insert(f.name).second) << "duplicate family " << f.name;
        // Smallest, middle and largest size. The middle is the geometric mean, which suits ranges
        // spanning several doublings: for 4 to 64 it is 16, not 34.
        for (double s : {f.sMin, std::sqrt(f.sMin * f.sMax), f.sMax})
            for (int seed : {1, 2}) {
                SCOPED_TRACE(f.name + " size " + std::to_string(s) + " seed " + std::to_string(seed));
                // Two generators with equal seeds, because each build advances the one it is
                // given. Sharing one would compare two different models.
                Rng a(static_cast<uint64_t>(seed)), b(static_cast<uint64_t>(seed));
                Voxels v = f.build(s, a), w = f.build(s, b);
                ASSERT_GT(v.size(), 0u);
                Bounds bd = v.bounds();
                // The same limit of 64 that AssignArrows puts on a model's width.
                EXPECT_LE(std::max({bd.sizeX(), bd.sizeY(), bd.sizeZ()}), 64);
                std::vector<Voxel> x = v.sorted(), y = w.sorted();
                ASSERT_EQ(x.size(), y.size());
                for (size_t i = 0; i < x.size(); ++i) {
                    ASSERT_TRUE(x[i].p == y[i].p && x[i].color == y[i].color) << "not reproducible";
                    ASSERT_GE(x[i].color, 0);
                    ASSERT_LT(x[i].color, kPaletteSize);
                }
            }
    }
}

TEST(LevelPlan, SizesRiseSmoothlyAndEveryFifthLevelIsHarder) {
    std::vector<LevelPlan> plans = PlanMain(kDefaultSeed);
    ASSERT_EQ(plans.size(), static_cast<size_t>(kMainLevels));
    EXPECT_LE(plans[0].target, 8);
    // Plans are stored from index 0 while levels count from 1, so level L is at L - 1 throughout
    // these tests.
    for (int L = 2; L <= 10; ++L) EXPECT_LE(plans[static_cast<size_t>(L - 1)].target, 60) << "level " << L;
    std::map<std::string, int> uses;
    std::set<std::string> late;
    for (const LevelPlan& p : plans) {
        EXPECT_LE(p.target, 960);
        ++uses[p.family];
        if (p.number >= 300) late.insert(p.family);
        if (p.number > 1) {
            // The level before number n sits at index n - 2, so this forbids the same family twice
            // in a row. Level 1 has none before it.
            EXPECT_NE(p.family, plans[static_cast<size_t>(p.number - 2)].family) << "level " << p.number;
        }
    }
    EXPECT_GE(uses.size(), 30u);
    EXPECT_GE(late.size(), 40u) << "the replayed levels 300 to 896 need variety";
    // around level 100 and later
    auto mean = [&](int a, int b) {
        double s = 0;
        for (int L = a; L <= b; ++L) s += plans[static_cast<size_t>(L - 1)].target;
        return s / (b - a + 1);
    };
    EXPECT_GT(mean(90, 110), 100);
    EXPECT_LT(mean(90, 110), 250);
    EXPECT_GT(mean(600, 896), 300);
    // For level 15 the size is compared with the mean of levels 13, 14, 16 and 17. The loop ends
    // at 890 because 895 would need level 897, past the end of the plan.
    for (int L = 15; L <= 890; L += 5) {
        const LevelPlan& hard = plans[static_cast<size_t>(L - 1)];
        double around = (plans[static_cast<size_t>(L - 3)].target + plans[static_cast<size_t>(L - 2)].target +
                         plans[static_cast<size_t>(L)].target + plans[static_cast<size_t>(L + 1)].target) / 4.0;
        double free = (plans[static_cast<size_t>(L - 2)].arrows.freeShare + plans[static_cast<size_t>(L)].arrows.freeShare) / 2;
        EXPECT_GT(hard.target, around * 0.95) << "level " << L;
        // With neighbours averaging 0.4 free, the hard level must ask for less than 0.28.
        // Difficulty thus comes mainly from the arrows, while the size need only stay above 95
        // percent of its surroundings.
        EXPECT_LT(hard.arrows.freeShare, free * 0.7) << "level " << L;
    }
}

TEST(LevelPlan, ChallengeSetIsItsOwnMediumToHardSet) {
    std::vector<LevelPlan> plans = PlanChallenge(kDefaultSeed);
    ASSERT_EQ(plans.size(), static_cast<size_t>(kChallengeLevels));
    std::set<std::string> fams;
    for (const LevelPlan& p : plans) {
        EXPECT_TRUE(p.challenge);
        EXPECT_GE(p.target, 150);
        EXPECT_LE(p.target, 600);
        EXPECT_LE(p.arrows.freeShare, 0.2);
        fams.insert(p.family);
    }
    // Equal counts mean that no family is used twice in the challenge set.
    EXPECT_EQ(fams.size(), plans.size());
}

TEST(LevelPlan, ReproducibleFromTheSeed) {
    std::vector<LevelPlan> a = PlanMain(kDefaultSeed), b = PlanMain(kDefaultSeed), c = PlanMain(kDefaultSeed + 1);
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].family, b[i].family);
        EXPECT_EQ(a[i].seed, b[i].seed);
        differ += a[i].family != c[i].family;
    }
    // A different seed must really change the plan. Without this, a planner that ignored its seed
    // would pass the comparisons above.
    EXPECT_GT(differ, 100);
    for (int L : {7, 250}) {
        const LevelPlan& p = a[static_cast<size_t>(L - 1)];
        // Compares the finished JSON text, so a difference in any written value counts, not just
        // in the family or size.
        EXPECT_EQ(LevelToJson(BuildLevel(p)), LevelToJson(BuildLevel(p))) << "level " << L;
    }
}

TEST(Levels, SampleLevelsLoadInTheGameAndPassEveryCheck) {
    std::vector<LevelPlan> main = PlanMain(kDefaultSeed), chal = PlanChallenge(kDefaultSeed);
    std::vector<LevelPlan> sample;
    for (int L : {1, 2, 5, 10, 37, 100, 300, 555, 896}) sample.push_back(main[static_cast<size_t>(L - 1)]);
    for (int L : {1, 15, 29}) sample.push_back(chal[static_cast<size_t>(L - 1)]);
    for (const LevelPlan& p : sample) {
        SCOPED_TRACE((p.challenge ? "challenge " : "level ") + std::to_string(p.number));
        Level lv = BuildLevel(p);
        std::string text = LevelToJson(lv);
        EXPECT_EQ(CheckLevelText(text), std::vector<std::string>{});
        std::optional<LevelJson> parsed = ParseLevelJson(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->scale, glm::vec3(0.0f));
        EXPECT_LE(parsed->rotation.x, -8.0f);
        EXPECT_GE(parsed->rotation.x, -35.0f);
        // The turn about y may go either way, so only its size is bounded, between 14 and 50
        // degrees.
        EXPECT_GE(std::abs(parsed->rotation.y), 14.0f);
        EXPECT_LE(std::abs(parsed->rotation.y), 50.0f);
        EXPECT_LE(parsed->blocks.size(), static_cast<size_t>(kMaxCubes));
        // roughly centred on the origin
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const BlockData& b : parsed->blocks)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], b.pos[k]);
                hi[k] = std::max(hi[k], b.pos[k]);
            }
        // The sum of the two ends is twice the centre, so the model may sit up to half a cell off
        // the origin. An even width needs that: four cubes from -2 to 1 sum to -1.
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(lo[k] + hi[k]), 1.0f);
    }
    Level first = BuildLevel(main[0]);
    EXPECT_LE(first.cubes.size(), 8u);
    EXPECT_EQ(first.stats.freeAtStart, static_cast<int>(first.cubes.size())) << "the first level has every cube free";
}
