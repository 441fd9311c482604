// The shipped game turns its cluster to the same bits natively and in the browser (the screens'
// suite runs under node too), so that the same taps play the same frames in both.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "ShippedGameWorld.h"
#include "engine/math/Math.h"

namespace {

using shippedgame::Game;
using shippedgame::ShippedLevels;

std::string Bits(const fx::quat& q) {
    std::string s;
    for (float v : {q.x, q.y, q.z, q.w}) {
        std::uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        char buf[12];
        std::snprintf(buf, sizeof buf, "%08x ", static_cast<unsigned>(u));
        s += buf;
    }
    s.pop_back();
    return s;
}

TEST(SamePlay, LevelSevenSeventyFiveStartsAndTurnsToTheSameBitsInEveryBuild) {
    ShippedLevels assets;
    Game g(assets, 775);
    ASSERT_TRUE(g.manager() && g.manager()->cubeRoot.get());
    fx::Node* root = g.manager()->cubeRoot.get();
    // The level's own starting turn, from its Euler angles.
    EXPECT_EQ(Bits(root->rotation()), "be65b07e 3eba19f1 3db999e2 3f664ef9");
    // A finger drag across the cluster and its coast, through the real input path.
    const fx::vec2 middle = fx::vec2(g.t->app().screenSize()) * 0.5f;
    g.t->drag(middle, middle + fx::vec2(140.0f, 60.0f), 12);
    g.t->runFor(2.0);
    EXPECT_EQ(Bits(root->rotation()), "bdced561 baa21879 3d71627a 3f7e3e64");
    g.t->drag(middle, middle + fx::vec2(-30.0f, 170.0f), 9);
    g.t->runFor(2.0);
    EXPECT_EQ(Bits(root->rotation()), "3ed24904 3d680cf2 3d72368c 3f6877e6");
}

}  // namespace
