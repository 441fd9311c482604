// The bomb: the nearest ordinary cubes, one sound, a burst each, real-time delay, the win check.
#include "AidsFixture.h"
#include "game/aids/BombSkill.h"
#include "game/puzzle/Cube.h"

using aidstest::AidsTest;

// Fixture for the bomb tests. It puts a BombSkill in the scene, gives the game manager an effect
// layer and burst template, and records each win with its unscaled time, so tests can measure
// delays in real seconds whatever the time scale.
class Bomb : public AidsTest {
protected:
    BombSkill* bomb = nullptr;
    fx::Node* effects = nullptr;
    int wins = 0;
    double wonAt = -1;
    void SetUp() override {
        AidsTest::SetUp();
        bomb = app().scene().createNode("Aids")->addComponent<BombSkill>();
        effects = app().scene().createNode("EffectLayer");
        gm().effectLayer = effects;
        gm().bombEffect = aidstest::ReadTemplate("assets/Aids/BombEffect.tpl");
        gm().OnWin.Subscribe([this] {
            ++wins;
            wonAt = app().time().unscaledTime;
        });
        gm().AddMoves(20);
    }
    static bool outlined(const Cube* c) { return (c->GetRenderer()->renderingLayerMask & fx::Renderer::kOutlineBit) != 0; }
    // Adds up the playing flags. Every child of the effect layer must carry a ParticleBurst, since
    // the component is used without a null check.
    int burstsPlaying() const {
        int n = 0;
        for (size_t i = 0; i < effects->childCount(); ++i) n += effects->child(i)->getComponent<fx::ParticleBurst>()->playing();
        return n;
    }
};

TEST_F(Bomb, TakesTheLastTwoCubesButNeverAPropAndWinsAfterAboutPointEight) {
    add({0, 0, -5}, 0, true);  // nearest the camera, but a prop
    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({0, 1, 0}, 1);  // blocked: chosen like a free one
    // Weak handles, because the bomb destroys both nodes while the test runs; the raw cube
    // pointers must not be used after that.
    fx::Weak<fx::Node> wa(a->node()), wb(b->node());
    int removed = 0;
    gm().OnCubeRemoved.Subscribe([&](Cube*) { ++removed; });
    bool completed = false;
    const double t0 = app().time().unscaledTime;
    bomb->DoBomb([&] { completed = true; });
    EXPECT_TRUE(bomb->IsBombing());
    EXPECT_TRUE(outlined(a) && outlined(b));
    // The one cube still listed is the prop.
    EXPECT_EQ(gm().allCubes.size(), 1u);  // out of play at once
    t->runFor(0.75);
    EXPECT_EQ(wins, 0);
    t->runFor(0.2);
    EXPECT_EQ(wins, 1);
    // 0.5 s of delay plus 0.3 s of shrinking at normal speed; the two waits above bracket it at
    // 0.75 and 0.95 s.
    EXPECT_NEAR(wonAt - t0, 0.8, 0.05);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(bomb->IsBombing());
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(wa || wb);
    EXPECT_EQ(gm().GetMovesLeft(), 20);
}

TEST_F(Bomb, ThreeTargetsOneSoundThreeBurstsGoneTwoSecondsLater) {
    std::vector<Cube*> near, far;
    for (int i = 0; i < 3; ++i) near.push_back(add({static_cast<float>(i), 0, -2}, 0));
    for (int i = 0; i < 3; ++i) far.push_back(add({static_cast<float>(i), 0, 4}, 0));
    const std::vector<Cube*> targets = bomb->GetTargets();
    // Compared as sets, so the order in which targets are picked doesn't matter.
    EXPECT_EQ(std::set<Cube*>(targets.begin(), targets.end()), std::set<Cube*>(near.begin(), near.end()));
    bomb->DoBomb();
    for (Cube* c : far) EXPECT_FALSE(outlined(c));
    t->runFor(0.48);
    EXPECT_EQ(effects->childCount(), 0u);
    t->runFor(0.1);  // the shrink has started
    EXPECT_EQ(effects->childCount(), 3u);
    EXPECT_EQ(burstsPlaying(), 3);
    // The near cubes can still be read here, at 0.58 s; their shrink ends at about 0.8 s.
    for (Cube* c : near) EXPECT_FALSE(outlined(c));
    t->runFor(0.3);
    EXPECT_EQ(boomsPlayed(), 1);
    EXPECT_EQ(wins, 0);  // three cubes are left
    EXPECT_EQ(gm().allCubes.size(), 3u);
    // Brings the total to 2.38 s, just short of the 2.5 s at which bursts begun at 0.5 s are gone;
    // the next wait passes it.
    t->runFor(1.5);
    EXPECT_EQ(effects->childCount(), 3u);
    t->runFor(0.3);
    EXPECT_EQ(effects->childCount(), 0u);
}

TEST_F(Bomb, TheDelayIsRealTimeAndTapsDuringItCostNothing) {
    for (const float scale : {1.0f, 0.5f, 2.0f}) {
        Cube* a = add({0, 0, 0}, 0);
        fx::Weak<fx::Node> wa(a->node());
        Cube* other = add({5, 0, 10}, 0);
        // One target only, so the farther cube stays as something to tap and keeps the level from
        // being won.
        bomb->bombCount = 1;
        app().time().timeScale = scale;
        const int moves = gm().GetMovesLeft();
        const double t0 = app().time().unscaledTime;
        bomb->DoBomb();
        gm().HandleCubeClick(other);
        EXPECT_EQ(gm().GetMovesLeft(), moves);
        EXPECT_TRUE(gm().IsInPlay(other));
        t->runFor(0.48);
        // Still full size just before 0.5 real seconds, at every scale.
        EXPECT_EQ(a->node()->localScale(), fx::vec3(1.0f)) << "scale " << scale;
        while (wa && app().time().unscaledTime - t0 < 3.0) t->step();
        EXPECT_FALSE(bomb->IsBombing());
        // The shrink itself follows the game's clock.
        EXPECT_NEAR(app().time().unscaledTime - t0, 0.5 + 0.3 / scale, 0.05) << "scale " << scale;
        // Clears the board so the next scale starts with only its own two cubes.
        gm().RemoveCube(other->node());
        t->step();
    }
    app().time().timeScale = 1.0f;
}

TEST_F(Bomb, ATargetGoneBeforeItsExplosionCountsWithoutEffectsOrWinCheck) {
    Cube* a = add({0, 0, 0}, 0);
    bomb->DoBomb();
    // Destroyed after being chosen but before the delay ends; the bomb must still finish, and the
    // emptied board brings no win.
    app().scene().destroy(a->node());
    t->runFor(1.0);
    EXPECT_FALSE(bomb->IsBombing());
    EXPECT_EQ(boomsPlayed(), 0);
    EXPECT_EQ(effects->childCount(), 0u);
    EXPECT_EQ(wins, 0);
    // No target at all: over at once.
    bool completed = false;
    bomb->DoBomb([&] { completed = true; });
    // Checked without stepping a frame: with no targets the callback runs inside DoBomb itself.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(bomb->IsBombing());
}

TEST_F(Bomb, ALevelClearedByTapsAndBombsWinsOnce) {
    std::vector<Cube*> cubes;
    for (int i = 0; i < 5; ++i) cubes.push_back(add({static_cast<float>(i) * 2.0f, 0, static_cast<float>(i)}, 0));
    bomb->DoBomb();  // the three nearest: x = 0, 2, 4
    t->runFor(1.0);
    EXPECT_EQ(wins, 0);
    // The first bomb took indices 0 to 2, so this pointer is still valid. The tap and the second
    // bomb then clear the last two cubes together.
    gm().HandleCubeClick(cubes[3]);
    bomb->DoBomb();  // the last one
    t->runFor(1.0);
    EXPECT_EQ(wins, 1);
    // Extra time for a late second win to show up.
    t->runFor(2.0);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(gm().allCubes.empty());
}
