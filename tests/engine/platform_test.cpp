// The platform seams: the host transport of each App, and background jobs run threaded or sliced.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "TestApp.h"
#include "engine/log/Log.h"

using namespace fx;

namespace {

// ---- host transport

TEST(HostTransport, EachAppHasItsOwnHostsAndReceivers) {
    // Each app gets its own directory below this one, so their saved values cannot mix. It is
    // declared first and therefore goes away after both apps.
    fxtest::TempDir dir;
    AppConfig ca, cb;
    ca.dataDir = dir.str() + "/a";
    cb.dataDir = dir.str() + "/b";
    fxtest::TestApp a(ca), b(cb);
    ScriptedHost hostA;
    hostA.attach(a->host());
    // When "ping" is called, the host answers with a message "pong" carrying "from A" to the
    // receiver named Recv. B has a receiver of the same name, so a reply that crossed over would
    // show in gotB.
    hostA.On("ping", ScriptedHost::Text("Recv", "pong", "from A"));

    std::vector<std::string> gotA, gotB;
    a->host().addReceiver("Recv", [&](const std::string& m, const std::string& t) { gotA.push_back(m + ":" + t); });
    const int idB = b->host().addReceiver("Recv", [&](const std::string& m, const std::string& t) { gotB.push_back(m + ":" + t); });
    // The same key with different values in each app; reading both back at the end shows that the
    // stores are separate.
    a->prefs().SetInt("who", 1);
    b->prefs().SetInt("who", 2);

    Log::Capture cap;
    a->host().call("any.Class", "ping", {std::string("x"), int32_t{7}});
    b->host().call("any.Class", "ping");  // B has no host
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "[HostBridge] no host serves any.Class.ping"));
    ASSERT_EQ(hostA.calls.size(), 1u);
    EXPECT_EQ(hostA.calls[0].text(0), "x");
    EXPECT_EQ(std::get<int32_t>(hostA.calls[0].args[1]), 7);
    EXPECT_EQ(hostA.calls[0].text(1), "");  // an integer is not a text

    // An id of one app never removes a receiver of the other.
    const int idA = a->host().addReceiver("Other", nullptr);
    // Removing with A's id must leave B's receiver in place, which holds only if the two apps
    // never hand out equal ids.
    b->host().removeReceiver(idA);
    EXPECT_TRUE(b->host().hasReceiver("Recv"));
    EXPECT_NE(idA, idB);

    EXPECT_TRUE(gotA.empty());  // never inside the call
    // The queued reply is delivered by A's step. B is stepped too, so that a message wrongly
    // queued there would have had its chance to arrive.
    a.step();
    b.frames(2);
    EXPECT_EQ(gotA, (std::vector<std::string>{"pong:from A"}));
    EXPECT_TRUE(gotB.empty());
    EXPECT_EQ(a->prefs().GetInt("who"), 1);
    EXPECT_EQ(b->prefs().GetInt("who"), 2);
}

TEST(HostTransport, MessagesFromAnyThreadArriveOnTheMainThreadBetweenFrames) {
    fxtest::TestApp t;
    std::vector<std::thread::id> on;
    std::vector<std::string> texts;
    t->host().addReceiver("R", [&](const std::string&, const std::string& text) {
        on.push_back(std::this_thread::get_id());
        texts.push_back(text);
    });
    std::thread other([&] {
        t->host().send("R", "m", "one");
        t->host().send("R", "m", "two");
    });
    // Joining first guarantees that both messages are queued before the step, so their order can
    // be checked exactly.
    other.join();
    EXPECT_TRUE(texts.empty());
    Log::Capture cap;
    t->host().send("Nobody", "m", "lost");
    t.step();
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));
    // Two entries, both the id of the test's own thread, although the messages were sent from the
    // other one.
    EXPECT_EQ(on, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "no receiver named Nobody for m"));

    t->host().sendLater(1.0, "R", "m", "late");
    // 0.95 s falls short of the 1.0 s delay; the further 0.1 s brings the total to 1.05 s and past
    // it.
    t.runFor(0.95);
    EXPECT_EQ(texts.size(), 2u);
    t.runFor(0.1);
    EXPECT_EQ(texts.back(), "late");
}

// Counts its living instances in an int owned by the test, held by reference so that the number
// can still be read after the host is gone.
struct CountingHost : Host {
    explicit CountingHost(int& alive) : alive(alive) { ++alive; }
    ~CountingHost() override { --alive; }
    void call(const HostCall&, HostTransport&) override { ++calls; }
    int& alive;
    int calls = 0;
};

TEST(HostTransport, AnOwnedHostLivesUntilReplacedOrTheAppEnds) {
    int alive = 0;
    {
        fxtest::TestApp t;
        // The unique_ptr hands the host over to the app; from here the test only looks at it
        // through hostFor.
        t->host().setHost("pkg.Cloud", std::make_unique<CountingHost>(alive));
        t->host().setHost("pkg.Ads", std::make_unique<CountingHost>(alive));
        EXPECT_EQ(alive, 2);
        t->host().call("pkg.Cloud", "save");
        EXPECT_EQ(static_cast<CountingHost*>(t->host().hostFor("pkg.Cloud"))->calls, 1);
        // Setting null takes the host away and destroys it at once, so the count drops before the
        // app ends.
        t->host().setHost("pkg.Ads", nullptr);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(t->host().hostFor("pkg.Ads"), nullptr);
    }
    EXPECT_EQ(alive, 0);
}

// ---- background jobs

// A refresh-style search: every arrangement of n items against a seeded cost table, scored a
// batch at a time; the cheapest arrangement wins, the first found on a tie.
struct ArrangementSearch {
    explicit ArrangementSearch(uint64_t seed, int n = 8) : n(n), order(static_cast<size_t>(n)) {
        // The generator's sequence for a seed is fixed by the C++ standard, and a plain remainder
        // is used instead of a library distribution, whose results may differ. The cost table is
        // therefore the same everywhere.
        std::mt19937_64 rng(seed);
        for (int i = 0; i < n * n; ++i) cost.push_back(static_cast<int>(rng() % 100));
        // next_permutation visits every arrangement only when it starts from the sorted one; from
        // a later start it would stop early and try fewer than 8! = 40320.
        std::iota(order.begin(), order.end(), 0);
    }
    // Tries up to `batch` arrangements and returns true once the last one is scored. All progress
    // lives in the members, so the batch size does not change the answer. It must not be called
    // again after true: `order` has wrapped to the start and `tried` would keep growing.
    bool step(int batch = 500) {
        for (int k = 0; k < batch; ++k) {
            int c = 0;
            for (int i = 0; i < n; ++i) c += cost[static_cast<size_t>(i * n + order[static_cast<size_t>(i)])];
            // Strictly less, so a tie keeps the arrangement found first.
            if (c < best) {
                best = c;
                bestOrder = order;
            }
            ++tried;
            if (!std::next_permutation(order.begin(), order.end())) return true;
        }
        return false;
    }
    int n;
    std::vector<int> cost, order, bestOrder;
    // Above any possible sum, which is at most 8 * 99 = 792, so the first arrangement always
    // becomes the best.
    int best = 1 << 30;
    int tried = 0;
};

struct Outcome {
    int best = -1, tried = 0;
    std::vector<int> order;
    int doneFrame = -1;
    std::thread::id doneOn;
    // Leaves out the frame and the thread, so a threaded and a sliced run compare equal when their
    // searches agree.
    bool operator==(const Outcome& o) const { return best == o.best && tried == o.tried && order == o.order; }
};

// Runs one search as a job in an app of its own and steps until the done callback has set
// doneFrame or maxFrames is reached. The limit turns a job that never reports into a failed check
// instead of an endless loop.
Outcome RunSearchJob(JobMode mode, uint64_t seed, int maxFrames) {
    AppConfig cfg;
    cfg.jobMode = mode;
    cfg.jobSliceSeconds = 0.0;  // sliced: one step per frame, so the frame count is exact
    fxtest::TestApp t(cfg);
    // Shared by the step and the done callback, so the search lives as long as either needs it.
    auto search = std::make_shared<ArrangementSearch>(seed);
    Outcome out;
    int frame = 0;
    const int id = t->jobs().start([search] { return search->step(); },
                                   [&, search] {
                                       out.best = search->best;
                                       out.tried = search->tried;
                                       out.order = search->bestOrder;
                                       out.doneFrame = frame;
                                       out.doneOn = std::this_thread::get_id();
                                   });
    // Holds in threaded mode too, however fast the worker is: the job stays active until a step on
    // this thread reports it.
    EXPECT_TRUE(t->jobs().active(id));
    while (out.doneFrame < 0 && frame < maxFrames) {
        ++frame;
        t.step();
    }
    EXPECT_FALSE(t->jobs().active(id));
    EXPECT_EQ(out.doneOn, std::this_thread::get_id());
    return out;
}

TEST(Jobs, ASearchGivesTheSameAnswerThreadedAndSliced) {
    for (uint64_t seed : {1u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        ArrangementSearch direct(seed);
        while (!direct.step()) {
        }
        // The limit is very high because these frames spin while the worker runs, so their number
        // depends on the machine and is not checked.
        const Outcome threaded = RunSearchJob(JobMode::Threaded, seed, 50'000'000);
        const Outcome sliced = RunSearchJob(JobMode::Sliced, seed, 1000);
        EXPECT_EQ(threaded.tried, 40320);
        EXPECT_EQ(threaded.best, direct.best);
        EXPECT_EQ(threaded.order, direct.bestOrder);
        EXPECT_TRUE(sliced == threaded);
        // 80 steps try 40000 arrangements, and the 81st tries the remaining 320.
        EXPECT_EQ(sliced.doneFrame, 81);  // 40320 arrangements, 500 a step, one step a frame
    }
}

TEST(Jobs, SlicedJobsShareTheFrameAndACancelledJobNeverReports) {
    AppConfig cfg;
    cfg.jobMode = JobMode::Sliced;
    cfg.jobSliceSeconds = 0.0;
    fxtest::TestApp t(cfg);
    std::vector<std::string> log;
    // Makes a job step that logs its name and is done after `steps` calls. The counter sits behind
    // a shared_ptr, so copies of the lambda count down together.
    auto counted = [&log](const std::string& name, int steps) {
        auto left = std::make_shared<int>(steps);
        return [&log, name, left] {
            log.push_back(name);
            return --*left == 0;
        };
    };
    bool aDone = false, bDone = false;
    t->jobs().start(counted("a", 2), [&] { aDone = true; });
    const int b = t->jobs().start(counted("b", 5), [&] { bDone = true; });
    EXPECT_TRUE(log.empty());  // nothing runs inside start
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    t.step();
    EXPECT_TRUE(aDone);
    // b has run two of its five steps by now. With a's two that makes four log entries, and the
    // five further frames must add none.
    t->jobs().cancel(b);
    t.frames(5);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_FALSE(bDone);
    EXPECT_EQ(t->jobs().count(), 0u);

    // A job's callback may start the next job.
    int chained = 0;
    t->jobs().run([] {}, [&] { t->jobs().run([] {}, [&] { ++chained; }); });
    t.frames(3);
    EXPECT_EQ(chained, 1);
}

TEST(Jobs, AnAppEndsWhileAThreadedJobStillRuns) {
    // Atomic because the worker raises it while this thread reads it, and shared so that the job's
    // own copy keeps it alive.
    auto steps = std::make_shared<std::atomic<int>>(0);
    bool reported = false;
    {
        fxtest::TestApp t;
        t->jobs().start(
            [steps] {
                ++*steps;
                return false;  // never done by itself
            },
            [&] { reported = true; });
        while (steps->load() == 0) t.step();
    }  // the App stops the job between two steps and waits for its worker
    EXPECT_FALSE(reported);
}

TEST(Jobs, AThrowingStepEndsItsJobWithAnErrorLine) {
    for (JobMode mode : {JobMode::Threaded, JobMode::Sliced}) {
        AppConfig cfg;
        cfg.jobMode = mode;
        fxtest::TestApp t(cfg);
        Log::Capture cap;
        bool reported = false;
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which is no answer to whether the job is done.
        t->jobs().start([]() -> bool { throw std::runtime_error("bad arrangement"); }, [&] { reported = true; });
        // Frames are counted only as a limit: a threaded job needs an unknown number of them
        // before its failure is reported.
        for (int i = 0; i < 10'000'000 && t->jobs().count() > 0; ++i) t.step();
        EXPECT_EQ(t->jobs().count(), 0u);
        EXPECT_FALSE(reported);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "[Jobs] a job failed: bad arrangement"));
    }
}

}  // namespace
