// The refresh: the search as a job (sliced for exact timings, threaded where two threads meet),
// the half-second indicator, the answer applied to the cubes that remain.
#include <algorithm>
#include <atomic>
#include <chrono>

#include "AidsFixture.h"
#include "game/aids/RefreshSkill.h"
#include "game/puzzle/Cube.h"

using aidstest::AidsTest;

namespace {
// A generator whose attempts fail until the test lets one succeed; it points every cube down.
struct Script {
    std::atomic<bool> release{false};
    std::atomic<int> attempts{0};
    std::atomic<bool> sawStop{false};
    RefreshSearch::Generator generator() {
        return [this](const std::vector<glm::vec3>& positions, Assignment& out, int, const std::function<bool()>& stop, uint64_t) {
            ++attempts;
            if (stop()) {
                sawStop = true;
                return false;
            }
            if (!release) return false;
            for (const glm::vec3& p : positions) out[PKey(p)] = 1;
            return true;
        };
    }
};
}  // namespace

class Refresh : public AidsTest {
protected:
    RefreshSkill* refresh = nullptr;
    fx::Node* indicator = nullptr;
    Script script;
    int completions = 0;
    void SetUp() override {
        AidsTest::SetUp();
        fx::Node* aids = app().scene().createNode("Aids");
        indicator = app().scene().createNode("Refreshing", aids);
        indicator->setActive(false);
        refresh = aids->addComponent<RefreshSkill>();
        refresh->refreshingUI = indicator;
        sliced();
    }
    void sliced() {
        app().jobs().setMode(fx::JobMode::Sliced);
        app().jobs().setSliceSeconds(0.0);  // one attempt per frame
        refresh->generator = script.generator();
        refresh->maxAttempts = 100000;
    }
    void start() {
        refresh->DoRefresh([this] { ++completions; });
    }
    // Real seconds until no cube of `cubes` points elsewhere than down.
    double untilAllDown(const std::vector<Cube*>& cubes, double t0, double bound = 5.0) {
        auto allDown = [&] {
            for (Cube* c : cubes)
                if (c->Direction != 1) return false;
            return true;
        };
        while (!allDown() && app().time().unscaledTime - t0 < bound) t->step();
        return app().time().unscaledTime - t0;
    }
};

TEST_F(Refresh, AFastAnswerWaitsForHalfASecondASlowOneIsAppliedAtOnce) {
    struct Case {
        double answerAt, appliedAt;
    };
    for (const Case c : {Case{0.1, 0.5}, Case{2.0, 2.0}}) {
        script.release = false;
        completions = 0;
        std::vector<Cube*> cubes{add({0, 0, 0}, 0), add({1, 0, 0}, 3)};
        const double t0 = app().time().unscaledTime;
        start();
        EXPECT_TRUE(refresh->IsRefreshing());
        EXPECT_TRUE(indicator->activeSelf());
        while (app().time().unscaledTime - t0 < c.answerAt - 1e-6) t->step();
        script.release = true;
        const double applied = untilAllDown(cubes, t0);
        EXPECT_NEAR(applied, c.appliedAt, 2.5 / 60) << "answer after " << c.answerAt;
        EXPECT_FALSE(refresh->IsRefreshing());
        EXPECT_FALSE(indicator->activeSelf());
        // The new arrows fly in with the spawn flight; the callback follows the last landing.
        EXPECT_NE(cubes[1]->node()->localPosition(), cubes[1]->OriginalPosition);
        EXPECT_EQ(completions, 0);
        t->runFor(0.65);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(cubes[1]->node()->localPosition(), cubes[1]->OriginalPosition);
        for (Cube* cube : cubes) gm().RemoveCube(cube->node());
        t->step();
    }
}

TEST_F(Refresh, ASecondRequestIsRefusedWithoutASecondSearch) {
    add({0, 0, 0}, 0);
    start();
    fx::Log::Capture log;
    int second = 0;
    refresh->DoRefresh([&] { ++second; });
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "[RefreshSkill] Already refreshing."));
    EXPECT_EQ(app().jobs().count(), 1u);
    script.release = true;
    t->runFor(1.3);
    // The callback kept is that of the last call.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Refresh, CubesRemovedDuringTheSearchGetNothingTheOthersAll) {
    Cube* gone = add({0, 0, 0}, 0);
    Cube* prop = add({0, -3, 0}, 0, true);
    std::vector<Cube*> kept{add({2, 0, 0}, 0), add({4, 0, 0}, 4), add({6, 0, 0}, 2)};
    gm().AddMoves(5);
    start();
    t->runFor(0.2);
    gm().HandleCubeClick(gone);  // flies away upwards meanwhile
    script.release = true;
    untilAllDown(kept, app().time().unscaledTime);
    for (Cube* c : kept) EXPECT_EQ(c->Direction, 1);
    EXPECT_EQ(gone->Direction, 0);
    EXPECT_EQ(prop->Direction, 0);
    t->runFor(0.7);
    EXPECT_EQ(completions, 1);
}

TEST_F(Refresh, PropsOnlyRefreshNothingAndAFailedSearchChangesNothing) {
    Cube* prop = add({0, 0, 0}, 0, true);
    start();
    EXPECT_FALSE(refresh->IsRefreshing());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(app().jobs().count(), 0u);
    gm().RemoveCube(prop->node());
    t->step();

    Cube* a = add({0, 0, 0}, 0);
    Cube* b = add({1, 0, 0}, 3);
    refresh->maxAttempts = 3;
    fx::Log::Capture log;
    start();
    t->runFor(1.0);
    EXPECT_EQ(script.attempts.load(), 3);
    EXPECT_TRUE(log.contains(fx::LogLevel::Warning, "[RefreshSkill] Refresh failed."));
    EXPECT_FALSE(refresh->IsRefreshing());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(a->Direction, 0);
    EXPECT_EQ(b->Direction, 3);
    EXPECT_EQ(a->node()->localPosition(), a->OriginalPosition);
    t->runFor(1.0);
    EXPECT_EQ(completions, 0);

    // A new refresh after the failed one.
    refresh->maxAttempts = 100;
    script.release = true;
    start();
    EXPECT_LT(untilAllDown({a, b}, app().time().unscaledTime), 0.6);
    t->runFor(0.7);
    EXPECT_EQ(completions, 1);
}

TEST_F(Refresh, ANewLevelDuringTheSearchGetsNoArrowsFromIt) {
    // The same level again (a restart): its cubes stand where the searched ones stood.
    writeAsset("Levels/Level2.json",
               R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":0},)"
               R"({"pos":{"x":1,"y":0,"z":0},"color":1,"dir":3}]})");
    add({0, 0, 0}, 0);
    add({1, 0, 0}, 3);
    start();
    t->runFor(0.2);
    ASSERT_TRUE(refresh->IsRefreshing());
    gm().NextLevel(2);
    EXPECT_FALSE(refresh->IsRefreshing());
    EXPECT_FALSE(indicator->activeSelf());
    script.release = true;
    ASSERT_TRUE(runUntilReady());
    t->runFor(1.0);
    std::vector<int> dirs;
    for (const auto& w : gm().GetAllCubes())
        if (const Cube* c = w.get()) dirs.push_back(c->Direction);
    std::sort(dirs.begin(), dirs.end());  // in spawn order
    EXPECT_EQ(dirs, (std::vector<int>{0, 3}));
    EXPECT_EQ(completions, 0);
}

TEST_F(Refresh, ACubeLeavingDuringItsSpawnFlightStillCountsAsLanded) {
    struct Case {
        const char* name;
        bool newLevel;  // the level changes mid-flight instead: nothing completes
        int completions;
    };
    writeAsset("Levels/Level2.json",
               R"({"scale":{"x":1,"y":1,"z":1},"blocks":[{"pos":{"x":0,"y":0,"z":0},"color":1,"dir":0}]})");
    for (const Case c : {Case{"tapped", false, 1}, Case{"new level", true, 0}}) {
        SCOPED_TRACE(c.name);
        completions = 0;
        std::vector<Cube*> cubes{add({1, 0, 0}, 0), add({3, 0, 0}, 3)};
        gm().AddMoves(5);
        script.release = true;
        start();
        untilAllDown(cubes, app().time().unscaledTime);
        ASSERT_NE(cubes[0]->node()->localPosition(), cubes[0]->OriginalPosition);  // still flying in
        if (c.newLevel) {
            gm().NextLevel(2);
            ASSERT_TRUE(runUntilReady());
        } else {
            gm().HandleCubeClick(cubes[0]);  // points down now: free to leave
        }
        t->runFor(1.0);
        EXPECT_EQ(completions, c.completions);
        for (const auto& w : gm().GetAllCubes())
            if (Cube* cube = w.get()) gm().RemoveCube(cube->node());
        t->step();
    }
}

// Two threads meet here: these also run under ThreadSanitizer.
class RefreshThreaded : public Refresh {
protected:
    void SetUp() override {
        Refresh::SetUp();
        app().jobs().setMode(fx::JobMode::Threaded);
    }
};

TEST_F(RefreshThreaded, TheSolvableGeneratorOnAWorkerGivesAClearableCluster) {
    refresh->generator = nullptr;
    refresh->maxAttempts = 300;
    std::vector<Cube*> cubes;
    for (const fx::vec3& p : puzzletest::Block(3)) cubes.push_back(add(p, 0));
    const double t0 = app().time().unscaledTime;
    start();
    // The worker runs on the machine's clock, not the simulated one: step frames until it has
    // answered, with a bound in real seconds so that a loaded machine cannot fail the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (refresh->IsRefreshing() && std::chrono::steady_clock::now() < giveUp) t->step();
    EXPECT_GE(app().time().unscaledTime - t0, 0.5 - 1e-6);
    ASSERT_FALSE(refresh->IsRefreshing());
    Assignment now;
    for (Cube* c : cubes) now[PKey(c->OriginalPosition)] = c->Direction;
    EXPECT_TRUE(SolvableGenerator::CanSolve(now));
    t->runFor(0.7);
    EXPECT_EQ(completions, 1);
}

TEST_F(RefreshThreaded, CancellingOrDestroyingStopsTheWorkerAtItsNextCheck) {
    refresh->generator = script.generator();
    add({0, 0, 0}, 0);
    start();
    t->step();
    refresh->CancelRefresh();
    EXPECT_FALSE(refresh->IsRefreshing());
    EXPECT_FALSE(indicator->activeSelf());
    app().jobs().stopAll();  // returns once the worker has seen the stop
    EXPECT_EQ(completions, 0);

    start();
    t->step();
    app().scene().destroy(refresh->node());
    t->step();
    app().jobs().stopAll();
    script.release = true;
    t->runFor(1.0);
    EXPECT_EQ(completions, 0);
}
