/*
 * Checks ease curves, tweens, sequences, timers and routines against values worked out by hand.
 * The ease test calls the curve function directly; the others build a fresh app with one node,
 * start something on it, and then advance the clock in frames of 0.01 s. Time passes only through
 * those frames, so a test can look at poses, callback counts and logs at a chosen moment between
 * two runs. Callbacks write to locals of the test, which is how order and timing become visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestApp.h"
#include "engine/tween/Tween.h"

using namespace fx;

TEST(Ease, KeyValuesOfEveryEase) {
    struct Case {
        Ease e;
        float at25, at50;
    };
    const float pi = 3.14159265f;
    // The decimals come from the curve formulas: OutCubic at 0.25 is 1 - 0.75^3 = 0.578125, and
    // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 1 - std::cos(0.25f * pi / 2), 1 - std::cos(0.5f * pi / 2)},
        {Ease::OutSine, std::sin(0.25f * pi / 2), std::sin(0.5f * pi / 2)},
        {Ease::InOutSine, 0.5f * (1 - std::cos(0.25f * pi)), 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InBack, 0.0625f * (2.70158f * 0.25f - 1.70158f), 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 1 + 0.5625f * (2.70158f * -0.75f + 1.70158f), 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        {Ease::InOutBack, 0, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseEval(c.e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(c.e);
        EXPECT_NEAR(EaseEval(c.e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(c.e);
        // InOutBack is held to its two ends and its midpoint only.
        if (c.e != Ease::InOutBack) {
            EXPECT_NEAR(EaseEval(c.e, 0.25f), c.at25, 1e-4f) << static_cast<int>(c.e);
        }
        EXPECT_NEAR(EaseEval(c.e, 0.5f), c.at50, 1e-4f) << static_cast<int>(c.e);
    }
    // At 0.3 the curve gives 0.09 * (2.70158 * 0.3 - 1.70158), about -0.08. OutBack mirrors it,
    // with about 1.08 at 0.7.
    EXPECT_LT(EaseEval(Ease::InBack, 0.3f), 0.0f);  // backs overshoot
    EXPECT_GT(EaseEval(Ease::OutBack, 0.7f), 1.0f);
}

class TweenTest : public ::testing::Test {
protected:
    fxtest::TestApp t;
    Node* n = nullptr;
    void SetUp() override { n = t.scene().createNode("n"); }
    // Exact tenths of a second at 100 frames per second.
    void run(double s) { t.runFor(s, 0.01f); }
};

TEST_F(TweenTest, MoveStartsNextFrameAndFollowsItsEase) {
    tw::LocalMove(n, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    run(0.25);
    EXPECT_NEAR(n->localPosition().x, 2.5f, 1e-3f);
    run(0.75);
    EXPECT_NEAR(n->localPosition().x, 10.0f, 1e-5f);
    tw::LocalMove(n, {0, 0, 0}, 1.0f);  // default ease: out-quad
    run(0.5);
    // Out-quad has covered 0.75 of the way at half time, so the move from 10 to 0 stands at 2.5.
    EXPECT_NEAR(n->localPosition().x, 2.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertAndIntervals) {
    std::vector<std::pair<std::string, float>> log;
    auto at = [&](const char* what) { log.emplace_back(what, t->time().unscaledTime); };
    Node* m = t.scene().createNode("m");
    auto s = tw::Sequence();
    // The timeline: "a" runs from 0 to 0.2 and the joined scale starts with it but lasts until
    // 0.4, which pushes the end there. The interval moves the end to 0.7, where the callback sits,
    // and "b" fills 0.7 to 0.8. The insert runs from 0.05 to 0.15 without moving the end.
    s.Append(tw::LocalMove(n, {1, 0, 0}, 0.2f).OnComplete([&] { at("a"); }))
        .Join(tw::Scale(m, 2.0f, 0.4f).OnComplete([&] { at("join"); }))
        .AppendInterval(0.3f)
        .AppendCallback([&] { at("cb"); })
        .Append(tw::LocalMove(n, {1, 5, 0}, 0.1f).OnComplete([&] { at("b"); }))
        .Insert(0.05f, tw::LocalMove(m, {0, 0, 3}, 0.1f).OnComplete([&] { at("ins"); }))
        .OnComplete([&] { at("seq"); });
    EXPECT_NEAR(s.Duration(), 0.8f, 1e-5f);
    run(1.0);
    std::vector<std::pair<std::string, float>> expected = {{"ins", 0.15f}, {"a", 0.2f}, {"join", 0.4f}, {"cb", 0.7f}, {"b", 0.8f}, {"seq", 0.8f}};
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        // A callback fires on a frame, so it may be one frame of 0.01 s off its ideal time.
        EXPECT_NEAR(log[i].second, expected[i].second, 0.011f) << log[i].first;
    }
    EXPECT_NEAR(n->localPosition().y, 5.0f, 1e-5f);
    EXPECT_NEAR(m->localScale().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, SequentialStepsStartFromWhereThePreviousEnded) {
    // The second move must read its start when its turn comes. Had it kept the node's position
    // from when it was built, (0, 0, 0), x would be back at 1 halfway through instead of staying
    // at 2.
    tw::Sequence().Append(tw::LocalMove(n, {2, 0, 0}, 0.2f).SetEase(Ease::Linear)).Append(tw::LocalMove(n, {2, 2, 0}, 0.2f).SetEase(Ease::Linear));
    run(0.3);
    EXPECT_NEAR(n->localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(n->localPosition().y, 1.0f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletionAndKillByTarget) {
    int done = 0;
    auto a = tw::LocalMove(n, {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    run(0.5);
    a.Kill();
    const float x = n->localPosition().x;
    run(1.0);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(n->localPosition().x, x);
    EXPECT_FALSE(a.IsActive());

    tw::Scale(n, 3.0f, 1.0f).OnComplete([&] { ++done; });
    tw::LocalMove(n, {0, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Node* other = t.scene().createNode("other");
    tw::Scale(other, 2.0f, 0.5f).OnComplete([&] { done += 10; });
    // The count covers n's two tweens and not the one on the other node. That one adds 10 rather
    // than 1, so the total below tells which callbacks ran.
    EXPECT_EQ(tw::KillTarget(n), 2);
    run(1.0);
    EXPECT_EQ(done, 10);

    tw::LocalMove(n, {7, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    tw::KillTarget(n, true);  // completing: jump to the end and call back
    EXPECT_FLOAT_EQ(n->localPosition().x, 7.0f);
    EXPECT_EQ(done, 11);
}

TEST_F(TweenTest, NodeTweensDieWithTheirNode) {
    int done = 0;
    tw::LocalMove(n, {1, 0, 0}, 0.5f).OnComplete([&] { ++done; });
    run(0.1);
    t.scene().destroy(n);
    run(1.0);
    EXPECT_EQ(done, 0);
    // The tween has to be gone from the manager, not just silent.
    EXPECT_EQ(t->tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RealTimeIgnoresTimeScale) {
    t->time().timeScale = 0.5f;
    Node* m = t.scene().createNode("m");
    tw::LocalMove(n, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tw::LocalMove(m, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(TimeKind::Real);
    int game = 0, real = 0;
    t->timers().after(1.0, [&] { ++game; });
    t->timers().after(1.0, [&] { ++real; }, TimeKind::Real);
    run(1.0);
    // At half speed one real second is half a game second, so the game tween is halfway and the
    // game timer needs the second run.
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(m->localPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    run(1.0);
    EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, InfiniteLoopRestartsAndFullTurnsPassThroughEveryAngle) {
    // A turn of -360 ends where it began, so a shortest-path rotation would not move at all. This
    // mode goes through the whole turn, and -1 loops keep it active past its first second.
    tw::LocalRotate(n, {0, -360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    run(0.25);
    EXPECT_NEAR(glm::length(n->forward() - vec3(-1, 0, 0)), 0.0f, 1e-3f);  // a negative quarter turn
    run(1.0);
    EXPECT_NEAR(glm::length(n->forward() - vec3(-1, 0, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(t->tweens().activeCount(), 1u);
    // Shortest path: 270 degrees is reached by turning -90.
    Node* m = t.scene().createNode("m");
    tw::LocalRotate(m, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    run(0.5);
    // Halfway to -90 is -45 degrees, which faces (-1, 0, 1). The long way round would be at 135
    // and face the opposite direction.
    EXPECT_NEAR(glm::length(m->forward() - glm::normalize(vec3(-1, 0, 1))), 0.0f, 1e-3f);
}

TEST_F(TweenTest, TimersFireOnLaterFramesAndRepeat) {
    int once = 0, rep = 0;
    t->timers().after(0.0, [&] { ++once; });
    EXPECT_EQ(once, 0);
    t.step();
    EXPECT_EQ(once, 1);
    auto h = t->timers().every(0.1, [&] { ++rep; });
    run(0.35);
    EXPECT_EQ(rep, 3);
    h.kill();
    run(0.5);
    EXPECT_EQ(rep, 3);
    EXPECT_FALSE(h.active());
    Node* m = t.scene().createNode("m");
    // Tied to m, so destroying m cancels the timer and the count stays at 1.
    t->timers().after(0.1, [&] { ++once; }, TimeKind::Game, m);
    t.scene().destroy(m);
    run(0.5);
    EXPECT_EQ(once, 1);
}

TEST_F(TweenTest, RoutinesWaitAwaitAndInsertSteps) {
    std::vector<std::string> log;
    std::function<void()> finishLoad;
    auto r = t->routines().Start([&](Routine& r) {
        // The first step runs inside Start, before any frame. The await then holds the routine,
        // however many frames pass, until the stored function is called. A step inserted from
        // within another runs next, ahead of the wait already queued.
        r.Do([&] { log.push_back("begin"); })
            .Await([&](std::function<void()> done) { finishLoad = done; })
            .Then([&](Routine& self) {
                self.InsertNext({[&](Routine&) { log.push_back("inserted"); return true; }});
                return true;
            })
            .Wait(0.5)
            .Do([&] { log.push_back("end"); });
    });
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    run(1.0);
    EXPECT_TRUE(r.running());
    finishLoad();
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "inserted"}));
    // Brackets the half-second wait: 0.49 s is too short, and 0.03 s more is enough.
    run(0.49);
    EXPECT_EQ(log.size(), 2u);
    run(0.03);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(r.running());
}
