/*
 * Times App::step on a scene full of running tweens and timers and reports how many heap
 * allocations one step makes. The scene is built and stepped ten times before the timed loop, then
 * two AllocCount readings are subtracted and divided by the frames counted.
 */
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/app/App.h"
#include "engine/tween/Tween.h"

using namespace fx;

// One frame of 1,000 nodes each running three endless tweens (move, scale, turn) plus a timer.
static void BM_FrameStep1000NodesThreeTweens(benchmark::State& state) {
    App app;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Node* node = app.scene().createNode("n");
        tw::LocalMove(node, vec3(static_cast<float>(i % 10), 1, 0), 1.0f).SetLoops(-1);
        tw::Scale(node, 1.2f, 0.7f).SetLoops(-1).SetEase(Ease::InOutSine);
        tw::LocalRotate(node, {0, 360, 0}, 2.0f, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
        app.timers().every(0.25, [] {}, TimeKind::Real, node);
    }
    for (int i = 0; i < 10; ++i) app.step(1.0f / 60.0f);  // warm up: start values, capacities
    // The counter covers the whole program, so it is read after the warm-up to leave the building
    // of the scene out.
    const long long before = AllocCount();
    long long frames = 0;
    for (auto _ : state) {
        app.step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameStep1000NodesThreeTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
