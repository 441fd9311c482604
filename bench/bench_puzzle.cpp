// Puzzle benchmarks: the solvable generator and the blocking queries on big clusters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/app/App.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/SolvableGenerator.h"
#include "BlockingLiteral.h"
#include "PhysicsLiteral.h"
#include "PuzzleTestKit.h"
#include "SolvableLiteral.h"

namespace {

// A solid 8x8x8 block with a solvable assignment.
const Assignment& Solid512() {
    // A local static is made on the first call and kept, so the CanSolve benchmarks that use it
    // all check the same assignment. Each of them calls this before its timed loop, which keeps
    // the generation out of the figures.
    static Assignment a = [] {
        Assignment out;
        SolvableGenerator::TryGenerate(puzzletest::Block(8), out, 300, nullptr, 512);
        return out;
    }();
    return a;
}

void BM_CanSolveLiteral(benchmark::State& state) {
    const Assignment& a = Solid512();
    for (auto _ : state) benchmark::DoNotOptimize(puzzletest::CanSolveLiteral(a));
}
// The function never reads the argument; 512 only labels the result with the cube count, 8 x 8 x
// 8.
BENCHMARK(BM_CanSolveLiteral)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_CanSolve(benchmark::State& state) {
    const Assignment& a = Solid512();
    for (auto _ : state) benchmark::DoNotOptimize(SolvableGenerator::CanSolve(a));
}
BENCHMARK(BM_CanSolve)->Arg(512)->Unit(benchmark::kMicrosecond);

// The same check from the flat list that a level file gives.
void BM_CanSolveFlat(benchmark::State& state) {
    std::vector<SolvableGenerator::Arrow> arrows;
    // The list is filled before the loop, so the conversion from the map's keys is not timed.
    for (const auto& [k, d] : Solid512()) arrows.push_back({k.ToV3(), d});
    for (auto _ : state) benchmark::DoNotOptimize(SolvableGenerator::CanSolve(arrows));
}
BENCHMARK(BM_CanSolveFlat)->Arg(512)->Unit(benchmark::kMicrosecond);

// The edge of a solid block of about `n` cubes (1000 -> 10, 8000 -> 20).
int Edge(int64_t n) { return static_cast<int>(std::lround(std::cbrt(static_cast<double>(n)))); }

void BM_TryGenerate(benchmark::State& state) {
    const auto positions = puzzletest::Block(Edge(state.range(0)));
    uint64_t seed = 1;
    for (auto _ : state) {
        Assignment out;
        // The seed moves on each pass, so the mean covers many different assignments instead of
        // one lucky or unlucky one. It starts at 1 again on each call, which keeps runs
        // comparable.
        const bool ok = SolvableGenerator::TryGenerate(positions, out, 300, nullptr, seed++);
        if (!ok) state.SkipWithError("generation failed");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TryGenerate)->Arg(125)->Arg(1000)->Arg(8000)->Arg(27000)->Unit(benchmark::kMillisecond);

// A solid block of real cube nodes with a solvable assignment, seen by the camera.
struct BigCluster {
    fx::App app;
    puzzletest::Cluster cluster;
    explicit BigCluster(int edge) {
        // The last argument grows with the block: 30 for an edge of 10, 60 for an edge of 20.
        cluster.build(app, 3.0f * static_cast<float>(edge));
        Assignment dirs;
        const auto positions = puzzletest::Block(edge);
        SolvableGenerator::TryGenerate(positions, dirs, 300, nullptr, 7);
        for (const auto& p : positions) cluster.add(app, p, dirs[PKey(p)]);
        cluster.root->setLocalEulerAngles({25, 35, 0});
        // One frame runs before any timing, so that the work of the first step after building is
        // not charged to the queries.
        app.step(1.0f / 60.0f);
    }
};

void BM_GetCubesNotBlocked(benchmark::State& state) {
    BigCluster big(Edge(state.range(0)));
    size_t n = 0;
    // Only the size is kept; the last pass's count is reported as `removable`, which also shows
    // whether two runs worked on the same puzzle.
    for (auto _ : state) n = big.cluster.manager->GetCubesNotBlocked().size();
    state.counters["removable"] = static_cast<double>(n);
}
BENCHMARK(BM_GetCubesNotBlocked)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_GetCubesNotBlockedLiteral(benchmark::State& state) {
    BigCluster big(Edge(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(puzzletest::GetCubesNotBlockedLiteral(*big.cluster.manager));
}
BENCHMARK(BM_GetCubesNotBlockedLiteral)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CheckCubeBlocked(benchmark::State& state) {
    BigCluster big(Edge(state.range(0)));
    auto& cubes = big.cluster.manager->allCubes;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(big.cluster.manager->CheckCubeBlocked(cubes[i % cubes.size()]->node(), false));
        // 37 shares no factor with 1,000 or 8,000, so the index reaches each cube of such a block
        // before it repeats one. With 1,000 cubes it goes 0, 37, ... 999, then 1036 % 1000 = 36,
        // and so samples the whole block early on.
        i += 37;
    }
}
BENCHMARK(BM_CheckCubeBlocked)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_CheckCubeBlockedLiteral(benchmark::State& state) {
    BigCluster big(Edge(state.range(0)));
    auto& cubes = big.cluster.manager->allCubes;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(puzzletest::CheckCubeBlockedLiteral(*big.cluster.manager, cubes[i % cubes.size()]->node()));
        // The same stride as in BM_CheckCubeBlocked, over a block built with the same seed, so
        // both ask about the same cubes in the same order.
        i += 37;
    }
}
BENCHMARK(BM_CheckCubeBlockedLiteral)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Camera rays at the cubes of the block, through the collider tree and through the plain walk.
template <bool Literal>
void RaycastCubes(benchmark::State& state) {
    BigCluster big(Edge(state.range(0)));
    const auto& cubes = big.cluster.manager->allCubes;
    // Read once, since no step runs in the loop and the camera stays where it is.
    const fx::vec3 eye = big.cluster.camera->node()->position();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const fx::vec3 to = cubes[i % cubes.size()]->node()->position();
        // The ray is aimed at the cube's own position, but a cube in front of it may be the one
        // that is hit; `hits` counts either.
        const fx::Ray ray{eye, glm::normalize(to - eye)};
        const auto hit = Literal ? fxtest::RaycastLiteral(big.app.scene(), ray, 300.0f, 1u << 8) : fx::Physics::Raycast(big.app.scene(), ray, 300.0f, 1u << 8);
        hits += hit ? 1 : 0;
        i += 37;
    }
    benchmark::DoNotOptimize(hits);
}
// Plain functions around the template give each variant its own name in the report.
void BM_RaycastCubeLayer(benchmark::State& state) { RaycastCubes<false>(state); }
void BM_RaycastCubeLayerLiteral(benchmark::State& state) { RaycastCubes<true>(state); }
BENCHMARK(BM_RaycastCubeLayer)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastCubeLayerLiteral)->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);
}  // namespace
