// The blocking rule and the queries built on it, against their plain linear forms.
#include <random>

#include "BlockingLiteral.h"
#include "PuzzleFixture.h"
#include "game/puzzle/Cube.h"

using puzzletest::CheckCubeBlockedLiteral;
using puzzletest::GetCubesInDirectionLiteral;
using puzzletest::GetCubesNotBlockedLiteral;
using puzzletest::PuzzleTest;

class Blocking : public PuzzleTest {};

// The asking cube stands at the origin and only the other one varies; the other's own direction,
// 3, plays no part. Directions 7 and 9 are six above down (1) and right (3), while 12 less six is
// 6, which is still outside 0 to 5.
TEST_F(Blocking, RuleTable) {
    struct Case {
        const char* name;
        fx::vec3 other;
        int dir;
        bool otherProp, otherInactive, expectBlocked;
    } cases[] = {
        {"straight ahead", {0, 3, 0}, 0, false, false, true},
        {"0.5 off the line", {0.5f, 3, 0}, 0, false, false, true},
        {"0.51 off the line", {0.51f, 3, 0}, 0, false, false, false},
        {"behind", {0, -2, 0}, 0, false, false, false},
        {"same height beside", {1, 0, 0}, 0, false, false, false},
        {"same place", {0, 0, 0}, 0, false, false, false},
        {"a prop ahead blocks", {0, 1, 0}, 0, true, false, true},
        {"an inactive cube does not", {0, 1, 0}, 0, false, true, false},
        {"direction 7 reads as down", {0, -1, 0}, 7, false, false, true},
        {"direction 9 reads as right", {2, 0, 0.5f}, 9, false, false, true},
        {"direction 12 has no axis", {0, 1, 0}, 12, false, false, false},
        {"back along -z", {0, 0.2f, -4}, 5, false, false, true},
    };
    for (const Case& c : cases) {
        // The rule looks among allCubes, so emptying the list keeps one row from leaking into the
        // next. The first row's cube at height 3 would otherwise block the row that is 0.51 off
        // the line.
        gm().allCubes.clear();
        Cube* a = add({0, 0, 0}, c.dir);
        Cube* b = add(c.other, 3, c.otherProp);
        if (c.otherInactive) b->node()->setActive(false);
        EXPECT_EQ(gm().CheckCubeBlocked(a->node(), false), c.expectBlocked) << c.name;
        // The literal form is held to the same table, which makes it a fair reference for the
        // random comparisons further down.
        EXPECT_EQ(CheckCubeBlockedLiteral(gm(), a->node()), c.expectBlocked) << c.name;
    }
}

// Nothing stands ahead of the prop, yet it counts as blocked. A node without a Cube and a null
// node get the same answer, so a caller never takes them for something that can be removed.
TEST_F(Blocking, PropsAndPiecelessObjectsCountAsBlocked) {
    Cube* prop = add({0, 0, 0}, 0, true);
    EXPECT_TRUE(gm().CheckCubeBlocked(prop->node(), false));
    fx::Node* bare = app().scene().createNode("Bare");
    EXPECT_TRUE(gm().CheckCubeBlocked(bare, true));
    EXPECT_TRUE(gm().CheckCubeBlocked(nullptr, false));
    EXPECT_TRUE(gm().GetCubesNotBlocked().empty());
}

TEST_F(Blocking, BlockersSortedNearestFirstAndRemovalExposesTheNext) {
    Cube* a = add({0, 0, 0}, 0);
    // The farther cube is added first, so list order and distance order differ and the result
    // shows that the query sorts.
    Cube* far = add({0, 3, 0}, 2);
    Cube* near = add({0, 1, 0}, 3);
    auto list = gm().GetCubesInDirection({0, 0, 0}, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].cube.get(), near);
    EXPECT_FLOAT_EQ(list[0].distance, 1.0f);
    EXPECT_EQ(list[1].cube.get(), far);
    gm().RemoveCubeFromList(near);
    EXPECT_TRUE(gm().CheckCubeBlocked(a->node(), false));
    gm().RemoveCubeFromList(far);
    EXPECT_FALSE(gm().CheckCubeBlocked(a->node(), false));
    // A home position changed after the last query is seen by the next one.
    gm().allCubes.emplace_back(far);
    // The cube goes straight into the public list without a call to the manager, so the next query
    // has to notice the change by itself.
    EXPECT_TRUE(gm().CheckCubeBlocked(a->node(), false));
    // At x = 2 the cube is well beyond the 0.5 side reach of the line going up from the origin, so
    // it stops blocking.
    far->OriginalPosition = {2, 3, 0};
    EXPECT_FALSE(gm().CheckCubeBlocked(a->node(), false));
}

TEST_F(Blocking, TurningTheClusterChangesNothing) {
    std::mt19937 rng(5);
    for (int i = 0; i < 60; ++i) add({static_cast<float>(rng() % 4), static_cast<float>(rng() % 4), static_cast<float>(i % 4)}, static_cast<int>(rng() % 6));
    std::vector<bool> before;
    for (auto& w : gm().allCubes) before.push_back(gm().CheckCubeBlocked(w->node(), false));
    // Blocking is judged on home positions, not on where the cubes are in the world. Measured in
    // the world at scale 0.4, a side reach of 0.5 would span 1.25 cells and catch neighbouring
    // lines.
    cluster.root->setLocalEulerAngles({180, 37, 12});
    cluster.root->setLocalScale(fx::vec3(0.4f));
    for (size_t i = 0; i < gm().allCubes.size(); ++i) EXPECT_EQ(gm().CheckCubeBlocked(gm().allCubes[i]->node(), false), before[i]);
}

// On a grid every line sees only itself, and the sweep reads each cube's own line; the snapshot
// follows the list as cubes leave, turn inactive or change direction between sweeps.
TEST_F(Blocking, GridSweepMatchesLiteralWhileTheClusterEmpties) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        gm().allCubes.clear();
        // The index counts up against childCount, which works because destroyed nodes stay in the
        // child list until the step below. If they left at once, the loop would pass over every
        // second child.
        for (size_t i = 0; i < cluster.root->childCount(); ++i) app().scene().destroy(cluster.root->child(i));
        t->step();
        // Odd rounds shift the whole grid by half a unit. Neighbours are still a full unit apart,
        // beyond the 0.5 side reach, so each line still sees only itself.
        const float half = round % 2 ? 0.5f : 0.0f;  // half-whole grids too
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                for (int z = 0; z < 6; ++z)
                    if (rng() % 4 != 0) add({x + half, y - half, z + half}, static_cast<int>(rng() % 6), rng() % 15 == 0);
        // Each pass compares, then makes one random change. Half of the draws remove between one
        // and four cubes and the others leave the count alone, so the list shrinks to nothing in
        // the end.
        while (!gm().allCubes.empty()) {
            // Whole lists are compared, so the order of the free cubes has to match as well as the
            // choice.
            ASSERT_EQ(gm().GetCubesNotBlocked(), GetCubesNotBlockedLiteral(gm())) << round << " with " << gm().allCubes.size();
            Cube* c = gm().allCubes[rng() % gm().allCubes.size()].get();
            switch (rng() % 4) {
            // A cube switched off in one pass may be drawn again and switched back on, so the
            // snapshot must follow both ways.
            case 0: c->node()->setActive(!c->node()->activeSelf()); break;
            case 1: c->Init(static_cast<int>(rng() % 6)); break;
            default:
                gm().RemoveCubeFromList(c);
                // The emptiness test comes before the draw, because a remainder by a size of zero
                // is undefined.
                for (int k = 0; k < 3 && !gm().allCubes.empty(); ++k) gm().RemoveCubeFromList(gm().allCubes[rng() % gm().allCubes.size()].get());
                break;
            }
        }
    }
}

TEST_F(Blocking, FastQueriesMatchLiteralOnRandomClusters) {
    std::mt19937 rng(99);
    // Directions run to 7, so values past the six plain ones are compared too. Of the eight kinds,
    // five move a coordinate and three leave it on the grid.
    std::uniform_int_distribution<int> cell(-3, 3), dir(0, 7), kind(0, 7);
    for (int round = 0; round < 60; ++round) {
        gm().allCubes.clear();
        for (size_t i = 0; i < cluster.root->childCount(); ++i) app().scene().destroy(cluster.root->child(i));
        t->step();
        const int n = 5 + static_cast<int>(rng() % 120);
        for (int i = 0; i < n; ++i) {
            fx::vec3 p(cell(rng), cell(rng), cell(rng));
            for (int k = 0; k < 3; ++k) {
                // Off the grid, often right at the 0.5 side tolerance.
                switch (kind(rng)) {
                case 0: p[k] += 0.5f; break;
                case 1: p[k] -= 0.5f; break;
                case 2: p[k] += 0.51f; break;
                case 3: p[k] += std::uniform_real_distribution<float>(-0.6f, 0.6f)(rng); break;
                case 4: p[k] += 0.49999f; break;
                default: break;
                }
            }
            Cube* c = add(p, dir(rng), rng() % 10 == 0);
            // Inactive and destroyed cubes stay in the list on purpose: the fast form must pass
            // over them just as the literal one does.
            if (rng() % 12 == 0) c->node()->setActive(false);
            if (rng() % 15 == 0) app().scene().destroy(c->node());
        }
        cluster.root->setLocalEulerAngles({static_cast<float>(rng() % 360), static_cast<float>(rng() % 360), 0});
        t->step();  // destroyed ones go
        for (const auto& w : gm().allCubes) {
            Cube* c = w.get();
            // The list can still hold the entry of a destroyed cube, and that entry now gives
            // null.
            if (!c) continue;
            ASSERT_EQ(gm().CheckCubeBlocked(c->node(), false), CheckCubeBlockedLiteral(gm(), c->node())) << round;
            const auto fast = gm().GetCubesInDirection(c->OriginalPosition, c->Direction);
            const auto slow = GetCubesInDirectionLiteral(gm(), c->OriginalPosition, c->Direction);
            ASSERT_EQ(fast.size(), slow.size()) << round;
            for (size_t i = 0; i < fast.size(); ++i) {
                EXPECT_EQ(fast[i].cube.raw(), slow[i].cube.raw());
                // Distances are compared exactly, so the fast form must compute them in a way that
                // gives the same float, not merely a close one.
                EXPECT_EQ(fast[i].distance, slow[i].distance);
            }
        }
        ASSERT_EQ(gm().GetCubesNotBlocked(), GetCubesNotBlockedLiteral(gm())) << round;
    }
}

TEST_F(Blocking, VisibleRemovableCubesComeFirst) {
    // The camera looks along +z from z = -20. A back row at z = 1 and a front row at z = 0 with a
    // gap in the middle: the back cubes behind front cubes are hidden, the one in the gap is seen.
    std::vector<Cube*> back;
    for (int x = 0; x < 3; ++x) back.push_back(add({x * 2.0f - 2, 0, 1}, 0));  // up: free
    Cube* front0 = add({-2, 0, 0}, 5);                                          // towards the camera: free
    Cube* front1 = add({2, 0, 0}, 5);
    Cube* offScreen = add({60, 0, 0}, 3);                                       // free but outside the view
    t->step();
    // All six cubes are free. The visible ones come first and the hidden or off-screen ones after
    // them, and within each group the order of the list is kept: places 1, 3, 4, then 0, 2, 5.
    const std::vector<Cube*> expected{back[1], front0, front1, back[0], back[2], offScreen};
    EXPECT_EQ(gm().GetCubesNotBlocked(), expected);
    EXPECT_EQ(GetCubesNotBlockedLiteral(gm()), expected);
    EXPECT_TRUE(gm().IsCubeVisibleFromCamera(front0->node()));
    EXPECT_FALSE(gm().IsCubeVisibleFromCamera(back[0]->node()));
    EXPECT_TRUE(gm().IsOccludedFromCamera(back[0]->node()));
    EXPECT_FALSE(gm().IsInCameraFrustum(offScreen->node()));
    // Behind the camera is not in view even with nothing between.
    Cube* behind = add({0, 0, -30}, 5);
    EXPECT_FALSE(gm().IsCubeVisibleFromCamera(behind->node()));
    front0->node()->setActive(false);
    EXPECT_FALSE(gm().IsCubeVisibleFromCamera(front0->node()));
    // A collider of the cube's own child in front of it does not hide it.
    fx::Node* shield = app().scene().createNode("Shield", front1->node());
    shield->layer = 8;
    // Three units towards the camera in the cube's own space puts the collider between the two,
    // where another cube would hide this one.
    shield->setLocalPosition({0, 0, -3});
    shield->addComponent<fx::BoxCollider>();
    EXPECT_TRUE(gm().IsCubeVisibleFromCamera(front1->node()));
    // Without a renderer the box is cubeSize wide: a centre just past the view's edge still counts.
    fx::Node* bare = app().scene().createNode("Bare", cluster.root);
    bare->addComponent<Cube>();
    // Depth 20 from the camera is the plane z = 0, and viewport x = 1 is the right edge. Moved 0.3
    // past it, the box still reaches into view; at 0.8 it lies wholly outside.
    const fx::vec3 edge = cluster.camera->ViewportToWorldPoint({1.0f, 0.5f, 20.0f});
    bare->setPosition(edge + fx::vec3(0.3f, 0, 0));
    EXPECT_TRUE(gm().IsInCameraFrustum(bare));
    bare->setPosition(edge + fx::vec3(0.8f, 0, 0));
    EXPECT_FALSE(gm().IsInCameraFrustum(bare));
}

TEST_F(Blocking, DirectionVectors) {
    // Direction 7 is read in three ways: the blocking rule takes it as down, this vector is zero,
    // and the flight direction below is back. A change to one reading must not be carried over to
    // the others unnoticed.
    EXPECT_EQ(CubeGameManager::GetLocalDirectionVector(7), fx::vec3(0.0f));
    EXPECT_EQ(CubeGameManager::GetLocalDirectionVector(4), fx::vec3(0, 0, 1));
    Cube* c = add({0, 0, 0}, 7);
    EXPECT_EQ(c->GetWorldFlyDirection(), fx::vec3(0, 0, -1));  // drawn and flown as back
    // A quarter turn about y carries the cluster's +z onto the world's +x, so direction 4 now
    // flies to the right.
    cluster.root->setLocalEulerAngles({0, 90, 0});
    c->Direction = 4;
    const fx::vec3 w = c->GetWorldFlyDirection();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
}
