// The aids: the refresh's search on 125 to 8,000 cubes (worker time), the frame step while a worker
// searches, and the bomb's choice of targets.
#include <benchmark/benchmark.h>

#include <cmath>

#include "PuzzleTestKit.h"
#include "game/aids/BombSkill.h"
#include "game/aids/RefreshSearch.h"
#include "game/aids/RefreshSkill.h"

namespace {

// A 10x10x10 cluster of real cube nodes with a solvable assignment, turned towards the camera.
struct AidsCluster {
    fx::App app;
    puzzletest::Cluster cluster;
    AidsCluster() {
        cluster.build(app, 30.0f);
        Assignment dirs;
        const auto positions = puzzletest::Block(10);
        SolvableGenerator::TryGenerate(positions, dirs, 300, nullptr, 7);
        for (const auto& p : positions) cluster.add(app, p, dirs[PKey(p)]);
        cluster.root->setLocalEulerAngles({25, 35, 0});
        app.step(1.0f / 60.0f);
    }
};

// The whole search as the worker runs it, attempt after attempt until an answer.
void BM_Refresh(benchmark::State& state) {
    const auto positions = puzzletest::Block(static_cast<int>(std::lround(std::cbrt(static_cast<double>(state.range(0))))));
    uint64_t seed = 1;
    int attempts = 0, searches = 0;
    for (auto _ : state) {
        RefreshSearch search(positions, 300, seed++, nullptr);
        while (!search.Step()) {
        }
        std::optional<Assignment> result;
        if (!search.Poll(result) || !result) state.SkipWithError("no answer");
        attempts += search.Attempts();
        ++searches;
        benchmark::DoNotOptimize(result);
    }
    state.counters["attempts"] = searches ? static_cast<double>(attempts) / searches : 0.0;
}
BENCHMARK(BM_Refresh)->Arg(125)->Arg(1000)->Arg(8000)->Arg(27000)->Unit(benchmark::kMillisecond);

// One frame of a 1,000-cube level; with Arg 1 a worker searches all the while (its attempts
// do the generator's real work but never give up an answer).
void BM_FrameStepDuringRefresh(benchmark::State& state) {
    AidsCluster big;
    fx::Node* aids = big.app.scene().createNode("Aids");
    auto* refresh = aids->addComponent<RefreshSkill>();
    refresh->gameManager = big.cluster.manager;
    refresh->maxAttempts = 1 << 30;
    refresh->generator = [](const std::vector<glm::vec3>& p, Assignment& out, int n, const std::function<bool()>& stop, uint64_t seed) {
        SolvableGenerator::TryGenerate(p, out, n, stop, seed);
        return false;
    };
    if (state.range(0)) refresh->DoRefresh(nullptr);
    for (auto _ : state) big.app.step(1.0f / 60.0f);
    if (state.range(0) && !refresh->IsRefreshing()) state.SkipWithError("the worker stopped");
    refresh->CancelRefresh();
}
BENCHMARK(BM_FrameStepDuringRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BombTargets(benchmark::State& state) {
    AidsCluster big;
    auto* bomb = big.app.scene().createNode("Aids")->addComponent<BombSkill>();
    bomb->gameManager = big.cluster.manager;
    for (auto _ : state) benchmark::DoNotOptimize(bomb->GetTargets());
}
BENCHMARK(BM_BombTargets)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
