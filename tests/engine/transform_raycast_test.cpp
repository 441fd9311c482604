// Cached world poses and the collider tree against their plain forms on random scenes that keep
// changing between reads.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "PhysicsLiteral.h"
#include "TestApp.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

using namespace fx;

namespace {
// The seed fixes the generator, so the seed printed by a failing check replays the same run of
// draws on the same build. The list holds plain pointers that later picks dereference, so a
// destroyed node has to leave the list as well.
struct RandomScene {
    fxtest::TestApp t;
    std::mt19937 rng;
    std::vector<Node*> nodes;

    explicit RandomScene(unsigned seed) : rng(seed) {}
    float uni(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    vec3 v(float lo, float hi) { return {uni(lo, hi), uni(lo, hi), uni(lo, hi)}; }
    quat turn() { return EulerDeg(v(-180, 180)); }

    Node* add() {
        // A root one time in four, otherwise a child of some earlier node, which grows chains of
        // varied depth. The empty test comes first because pick(0) has no valid range.
        Node* parent = nodes.empty() || pick(4) == 0 ? nullptr : nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))];
        Node* n = t.scene().createNode("n", parent);
        n->setLocalPosition(v(-4, 4));
        n->setLocalRotation(turn());
        // Scales differ per axis but stay clear of zero, so the matrices can be inverted for the
        // worldToLocal check.
        n->setLocalScale(v(0.5f, 1.5f));
        n->layer = pick(3) == 0 ? 2 : 8;
        if (pick(3) != 0) {
            auto* c = n->addComponent<BoxCollider>();
            c->setSize(v(0.3f, 1.5f));
            if (pick(4) == 0) c->setCenter(v(-0.5f, 0.5f));
        }
        nodes.push_back(n);
        return n;
    }

    // One change of the kinds that play makes: poses, parents, activity, layers, shapes.
    void change() {
        Node* n = nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))];
        switch (pick(9)) {
        case 0: n->setLocalPosition(v(-4, 4)); break;
        case 1: n->setLocalRotation(turn()); break;
        case 2: n->setLocalScale(v(0.5f, 1.5f)); break;
        case 3: n->setPosition(v(-6, 6)); break;
        case 4: n->Rotate(v(-1, 1), uni(-90, 90), pick(2) ? Space::Self : Space::World); break;
        case 5: {
            Node* p = nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))];
            // A node must not hang below itself: if the pick is the node or one of its
            // descendants, the node becomes a root instead. The random flag mixes both ways of
            // reparenting; false keeps the local pose.
            n->setParent(p == n || p->isChildOf(n) ? nullptr : p, pick(2) == 0);
            break;
        }
        case 6: n->setActive(!n->activeSelf()); break;
        case 7: n->layer = n->layer == 8 ? 2 : 8; break;
        default:
            if (auto* c = n->getComponent<BoxCollider>()) c->setSize(v(0.3f, 1.5f));
            break;
        }
    }
};
}  // namespace

// Runs 20 seeds of 200 edits with 5 reads after each. Equality is exact, not within a tolerance,
// so a cached path that multiplied in another order could fail through rounding alone.
TEST(TransformCache, EveryReadEqualsTheChainRecomputedAfterRandomEdits) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        RandomScene s(seed);
        for (int i = 0; i < 40; ++i) s.add();
        for (int step = 0; step < 200; ++step) {
            s.change();
            // Read only some nodes between edits, so that stale and fresh caches mix.
            for (int k = 0; k < 5; ++k) {
                const Node* n = s.nodes[static_cast<size_t>(s.pick(static_cast<int>(s.nodes.size())))];
                ASSERT_EQ(n->localToWorld(), fxtest::LocalToWorldLiteral(n)) << "seed " << seed << " step " << step;
                ASSERT_EQ(n->worldToLocal(), glm::inverse(fxtest::LocalToWorldLiteral(n)));
                ASSERT_EQ(n->rotation(), fxtest::RotationLiteral(n));
                ASSERT_EQ(n->lossyScale(), fxtest::LossyScaleLiteral(n));
            }
        }
    }
}

TEST(TransformCache, MovingAParentMovesItsWholeSubtree) {
    fxtest::TestApp t;
    Node* a = t.scene().createNode("a");
    Node* b = t.scene().createNode("b", a);
    Node* c = t.scene().createNode("c", b);
    c->setLocalPosition({0, 0, 1});
    EXPECT_EQ(c->position(), vec3(0, 0, 1));  // cached now
    a->setLocalPosition({5, 0, 0});
    EXPECT_EQ(c->position(), vec3(5, 0, 1));
    b->setLocalScale(vec3(2.0f));
    // b's scale doubles c's offset along z while a still adds 5 along x: (5, 0, 0) + 2 * (0, 0, 1)
    // = (5, 0, 2).
    EXPECT_EQ(c->position(), vec3(5, 0, 2));
    EXPECT_EQ(c->lossyScale(), vec3(2.0f));
    Node* d = t.scene().createNode("d");
    d->setLocalPosition({0, 10, 0});
    c->setParent(d, false);  // keeps the local pose: moves with its new parent
    EXPECT_EQ(c->position(), vec3(0, 10, 1));
}

TEST(ColliderTree, HitsEqualThePlainWalkOnChangingRandomScenes) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomScene s(seed);
        for (int i = 0; i < 120; ++i) s.add();
        int hits = 0;
        for (int round = 0; round < 60; ++round) {
            for (int k = 0; k < 3; ++k) s.change();
            if (round % 10 == 0) {
                // Drop a leaf node (one with no children left in the list).
                Node* gone = s.nodes.back();
                // Only a childless node may go, since a child would still be in the list. The
                // flush and the pop belong together, as later picks dereference whatever the list
                // holds.
                if (gone->childCount() == 0) {
                    s.t.scene().destroy(gone);
                    s.t.scene().flushDestroyed();
                    s.nodes.pop_back();
                }
            }
            if (round % 7 == 0) s.add();
            for (int r = 0; r < 25; ++r) {
                // Mostly aimed at some node, sometimes anywhere or along an axis (slabs of zero width).
                const vec3 from = s.v(-15, 15);
                const Node* aim = s.nodes[static_cast<size_t>(s.pick(static_cast<int>(s.nodes.size())))];
                // Column 3 of the matrix is the node's world position. With the override on the
                // next line, 5 of the 25 rays run along z, 4 take a random direction and 16 aim at
                // a node.
                vec3 dir = r % 6 == 0 ? s.v(-1, 1) : vec3(fxtest::LocalToWorldLiteral(aim)[3]) - from;
                if (r % 5 == 0) dir = vec3(0, 0, 1);
                // Every fourth ray skips normalising, so both casts must also agree on how the
                // direction's length enters the distance.
                const Ray ray{from, r % 4 == 0 ? dir : glm::normalize(dir)};
                const float reach = r % 3 == 0 ? s.uni(1, 12) : 100.0f;
                const uint32_t mask = r % 2 ? 1u << 8 : 0xffffffffu;
                const auto fast = Physics::Raycast(s.t.scene(), ray, reach, mask);
                const auto slow = fxtest::RaycastLiteral(s.t.scene(), ray, reach, mask);
                // Settles hit or miss first, so that past the next line both optionals are known
                // to hold a value.
                ASSERT_EQ(fast.has_value(), slow.has_value()) << "seed " << seed << " round " << round << " ray " << r;
                if (!fast) continue;
                ++hits;
                ASSERT_EQ(fast->collider, slow->collider);
                ASSERT_EQ(fast->distance, slow->distance);
                ASSERT_EQ(fast->point, slow->point);
            }
        }
        // 60 rounds of 25 rays make 1500 a seed, so more than a fifth have to hit. Without this
        // floor the test could pass on misses alone.
        EXPECT_GT(hits, 300) << "seed " << seed;  // the rays do meet boxes
    }
}

TEST(ColliderTree, EquallyNearHitsGoToTheFirstRegisteredAndFlatBoxesStillCount) {
    fxtest::TestApp t;
    Node* first = t.scene().createNode("first");
    first->addComponent<BoxCollider>();
    Node* second = t.scene().createNode("second");
    second->addComponent<BoxCollider>();
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    EXPECT_EQ(Physics::Raycast(t.scene(), ray, 100)->node, first);
    // A box squashed flat cannot be inverted: it is still cast against as a plain walk does.
    Node* flat = t.scene().createNode("flat");
    flat->setLocalPosition({0, 0, -5});
    // A y scale of 0 makes the matrix singular. The box lies in front of the other two, and the
    // expected answer is whatever the plain walk gives, hit or miss.
    flat->setLocalScale({1, 0, 1});
    flat->addComponent<BoxCollider>();
    const auto fast = Physics::Raycast(t.scene(), ray, 100);
    const auto slow = fxtest::RaycastLiteral(t.scene(), ray, 100);
    ASSERT_EQ(fast.has_value(), slow.has_value());
    if (fast) {
        EXPECT_EQ(fast->node, slow->node);
    }
    // Growing a box is seen by the next cast.
    first->getComponent<BoxCollider>()->setSize({1, 1, 4});
    flat->setActive(false);
    // A depth of 4 puts the near face at z = -2, which is 8 from the ray's start at z = -10.
    EXPECT_NEAR(Physics::Raycast(t.scene(), ray, 100)->distance, 8.0f, 1e-4f);
}
