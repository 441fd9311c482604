/*
 * Drives the frame scheduler, the step queue and the asset loader by advancing a test app frame by
 * frame. Scheduler callbacks and timer-held continuations run only while the app is stepped, so
 * those tests set up work, move time on and compare counters or logs. Callback identity matters
 * for the scheduler: an Action is matched by its receiver and its method or label. Queue steps
 * hand control on by calling the continuation they were given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "TestApp.h"
#include "game/core/AssetLoader.h"
#include "game/core/IScheduler.h"
#include "game/core/QueueUtils.h"

namespace {

struct View {
    int ticks = 0;
    void Tick() { ++ticks; }
};

// The scheduler is made from the app of the same test and isn't deleted here; use it only while t
// is alive.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { sched = IScheduler::Create(t.app()); }
    fxtest::TestApp t;
    IScheduler* sched = nullptr;
};

TEST_F(SchedulerTest, OneShotRunsOnceOnALaterFrameAndRepeatsStopOnUnschedule) {
    int once = 0;
    sched->ScheduleOnce([&] { ++once; }, 0.0f);
    EXPECT_EQ(once, 0);  // never inside the call
    t.step();
    EXPECT_EQ(once, 1);
    t.runFor(1.0);
    EXPECT_EQ(once, 1);

    View v;
    sched->Schedule({&v, &View::Tick}, 0.5f);
    sched->Schedule({&v, &View::Tick}, 0.1f);  // already scheduled: keeps the first timing
    // An interval of 0.1 would have ticked four times by now, so zero shows that the second
    // Schedule call changed nothing.
    t.runFor(0.45);
    EXPECT_EQ(v.ticks, 0);
    t.runFor(1.1);
    EXPECT_EQ(v.ticks, 3);  // 0.5, 1.0, 1.5
    // A newly built Action removes the sequence because it names the same receiver and method.
    sched->Unschedule(Action(&v, &View::Tick));
    t.runFor(1.0);
    EXPECT_EQ(v.ticks, 3);
    EXPECT_TRUE(sched->scheduledActions.empty());
}

TEST_F(SchedulerTest, GameTimeScaleStretchesDelays) {
    int fired = 0;
    // At half speed a delay of 1.0 needs 2.0 seconds of app time: 1.5 gives 0.75 and 2.1 gives
    // 1.05.
    t->time().timeScale = 0.5f;
    sched->ScheduleOnce([&] { ++fired; }, 1.0f);
    t.runFor(1.5);
    EXPECT_EQ(fired, 0);
    t.runFor(0.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UnscheduleAllByTargetGoesByIdentity) {
    View a, b;
    sched->Schedule({&a, &View::Tick}, 0.25f);
    sched->Schedule({&b, &View::Tick}, 0.25f);
    int onceForA = 0;
    sched->ScheduleOnce(Action(&a, "once", [&] { ++onceForA; }), 0.5f);
    // Both sequences use the same method, so only the receiver's address can tell them apart.
    sched->UnscheduleAllByTarget(&a);
    t.runFor(1.0);
    EXPECT_EQ(a.ticks, 0);
    EXPECT_EQ(b.ticks, 4);
    EXPECT_EQ(onceForA, 1);  // one-shot delays are not cancelled
}

TEST_F(SchedulerTest, AFailingCallbackEndsOnlyItsOwnSequence) {
    fx::Log::Capture cap;
    View v;
    int calls = 0;
    sched->Schedule(Action(&v, "bad", [&] {
                        ++calls;
                        throw std::runtime_error("bad");
                    }),
                    0.1f);
    sched->Schedule({&v, &View::Tick}, 0.1f);
    // Time for five ticks: the throwing sequence stops at its first call while the other one on
    // the same receiver goes on.
    t.runFor(0.55);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v.ticks, 5);
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "[IScheduler]"));

    // The ended sequence is forgotten: the same callback can be scheduled again.
    const Action bad(&v, "bad", nullptr);
    // Receiver and label are enough to find a sequence; the empty callback plays no part.
    EXPECT_FALSE(sched->IsScheduled(bad));
    EXPECT_EQ(sched->scheduledActions.size(), 1u);
    sched->Schedule(Action(&v, "bad", [&] { ++calls; }), 0.1f);
    t.runFor(0.25);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(sched->IsScheduled(bad));
}

TEST_F(SchedulerTest, SchedulesSurviveASceneChange) {
    int fired = 0;
    t->registerScene("GameMain", [](fx::App&) {});
    sched->ScheduleOnce([&] { ++fired; }, 0.5f);
    t->loadScene("GameMain");
    t.runFor(0.6);
    EXPECT_EQ(fired, 1);
}

// ---- task queue

TEST(QueueUtilsTest, SequentialRunWaitsForEachContinuationAndFiresOnce) {
    fxtest::TestApp t;
    std::vector<std::string> log;
    auto q = std::make_shared<QueueUtils>("Loading");
    q->Eenqueue([&](QueueUtils::Continuation done) {
        log.push_back("1");
        done();
    });
    q->Eenqueue([&](QueueUtils::Continuation done) {
        log.push_back("2");
        // done is captured by value because the step returns long before the timer fires.
        t->timers().after(1.0, [&log, done] {
            log.push_back("2-done");
            done();
        });
    });
    q->Eenqueue([&](QueueUtils::Continuation done) {
        log.push_back("3");
        done();
    });
    int fired = 0;
    q->callback = [&] { ++fired; };
    q->asynRun(true);
    q->asynRun(true);  // ignored while running
    // Step 1 finishes inside asynRun and starts step 2 at once; step 3 waits for the timer.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(q->IsRun());
    t.runFor(0.9);
    EXPECT_EQ(log.size(), 2u);
    t.runFor(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "2-done", "3"}));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(q->IsRun());
    EXPECT_TRUE(q->actionList.empty());

    // A finished queue runs again at once with no step and fires again.
    q->asynRun(true);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.size(), 4u);
}

TEST(QueueUtilsTest, ParallelRunStartsAllAndFinishesOnTheLastContinuation) {
    std::vector<QueueUtils::Continuation> pending;
    auto q = std::make_shared<QueueUtils>("p");
    for (int i = 0; i < 3; ++i) q->Eenqueue([&](QueueUtils::Continuation done) { pending.push_back(done); });
    int fired = 0;
    q->AddCallback([&] { ++fired; });
    q->AddCallback([&] { fired += 10; });
    q->asynRun(false);
    ASSERT_EQ(pending.size(), 3u);
    // The steps report out of order; the run ends once the last of the three has done so.
    pending[2]();
    pending[0]();
    EXPECT_EQ(fired, 0);
    pending[1]();
    EXPECT_EQ(fired, 11);
    EXPECT_EQ(q->actionList.size(), 3u);  // parallel runs keep their steps
    pending[1]();                         // a late extra call does not fire again
    EXPECT_EQ(fired, 11);
}

TEST(QueueUtilsTest, DoubleContinuationSkipsAStepAndEmptyParallelRunFinishes) {
    std::vector<int> ran;
    auto q = std::make_shared<QueueUtils>("twice");
    q->Eenqueue([&](QueueUtils::Continuation done) {
        ran.push_back(1);
        done();
        // The first call starts step 2, which keeps its continuation and returns; this second call
        // then starts step 3 while step 2 is still open.
        done();
    });
    QueueUtils::Continuation held;
    q->Eenqueue([&](QueueUtils::Continuation done) {
        ran.push_back(2);
        held = done;
    });
    q->Eenqueue([&](QueueUtils::Continuation) { ran.push_back(3); });
    q->asynRun(true);
    // The first step's second call advanced past step 2 before step 2 reported.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    QueueUtils empty("none");
    int fired = 0;
    empty.callback = [&] { ++fired; };
    empty.asynRun(false);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(empty.IsRun());
}

TEST(QueueUtilsTest, QueueKeptAliveOnlyByItsContinuation) {
    fxtest::TestApp t;
    int fired = 0;
    {
        auto q = std::make_shared<QueueUtils>("dataQueue");
        // The timer's copy of done is the last thing that holds the queue once q leaves the block;
        // without that hold the callback would be lost.
        q->Eenqueue([&](QueueUtils::Continuation done) { t->timers().after(0.1, done); });
        q->callback = [&] { ++fired; };
        q->asynRun(true);
    }
    t.runFor(0.2);
    EXPECT_EQ(fired, 1);
}

// ---- asset loader

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Cfgs");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the app starts.
        std::ofstream(dir.path() / "Cfgs" / "MusicCfg.json") << "{\"MusicCfg\":[]}";
        cfg.assetRoot = dir.str();
        app = std::make_unique<fxtest::TestApp>(cfg);
        loader = AssetLoader::Create(app->app());
    }
    // Declared before app, so it is destroyed after it and the folder outlives the app.
    fxtest::TempDir dir;
    fx::AppConfig cfg;
    std::unique_ptr<fxtest::TestApp> app;
    AssetLoader* loader = nullptr;
};

TEST_F(AssetLoaderTest, AddressHasNoSeparatorAndLoadSurvivesSceneSwitch) {
    // Bundle and path are joined as they are, so the caller's path has to bring its own slash;
    // without one Bgm and x become Bgmx.
    EXPECT_EQ(loader->Address(IGameBundle::Cfgs, "/MusicCfg.json"), dir.str() + "/Cfgs/MusicCfg.json");
    EXPECT_EQ(loader->Address("Bgm", "x"), dir.str() + "/Bgmx");
    (*app)->assets().setLatencyFrames(3);
    (*app)->registerScene("GameMain", [](fx::App&) {});
    std::shared_ptr<fx::TextAsset> got;
    // Loading takes three frames here, so the callback hasn't run when LoadRes returns, and the
    // scene changes while the request is open.
    loader->LoadRes<fx::TextAsset>(IGameBundle::Cfgs, "/MusicCfg.json", [&](std::shared_ptr<fx::TextAsset> a) { got = a; });
    EXPECT_EQ(got, nullptr);
    (*app)->loadScene("GameMain");
    app->frames(5);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->text, "{\"MusicCfg\":[]}");
    EXPECT_EQ(AssetLoader::Instance, loader);
}

TEST_F(AssetLoaderTest, MissingAssetLogsFullAddressAndNeverCallsBack) {
    fx::Log::Capture cap;
    bool called = false, failed = false;
    // A failed load is logged with or without a failure callback; the success callback isn't run
    // in either case.
    loader->LoadRes<fx::TextAsset>("Cfgs", "/Missing.json", [&](std::shared_ptr<fx::TextAsset>) { called = true; });
    loader->LoadRes<fx::TextAsset>(IGameBundle::Cfgs, "/Missing2.json", [&](std::shared_ptr<fx::TextAsset>) { called = true; },
                                   [&] { failed = true; });
    app->frames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + dir.str() + "/Cfgs/Missing.json"));
    EXPECT_TRUE(cap.contains(fx::LogLevel::Error, "Failed to load asset at path: " + dir.str() + "/Cfgs/Missing2.json"));

    loader->ReleaseAsset(nullptr);
    EXPECT_TRUE(cap.contains(fx::LogLevel::Warning, "Attempted to release a null asset."));
}

}  // namespace
