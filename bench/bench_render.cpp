// The renderer's CPU cost with a 1,000-cube cluster: the draw data's scene walk and the GL
// instance packing (no display needed), and a whole frame in a real window (skipped without a
// display).
#ifdef FLYOUT_BENCH_DESKTOP
#include <benchmark/benchmark.h>

#include <memory>

#include "backends/gl/gl_renderer.h"
#include "backends/gl/scene_batches.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"

namespace {

// A cube cluster shaped like a level: cluster root > cube > "Arrow" child with the renderer.
struct Cluster {
    // These point into the app's scene, which owns the nodes and components, so a Cluster must not
    // be used after its App is gone.
    fx::Camera* camera = nullptr;
    std::vector<fx::MeshRenderer*> renderers;
};

Cluster BuildCluster(fx::App& app, int side) {
    Cluster c;
    fx::Scene& s = app.scene();
    fx::Node* cam = s.createNode("Main Camera");
    cam->setLocalPosition({0, 0, -2.6f * static_cast<float>(side)});
    c.camera = cam->addComponent<fx::Camera>();
    std::vector<fx::MaterialPtr> mats;
    // Six materials shared by all the cubes; red rises from 0.2 to 0.85 while blue falls from 0.9
    // to 0.4.
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<fx::Material>();
        m->color = fx::vec4(0.2f + 0.13f * static_cast<float>(i), 0.5f, 0.9f - 0.1f * static_cast<float>(i), 1.0f);
        mats.push_back(m);
    }
    fx::Node* holder = s.createNode("CubeHolder");
    fx::Node* root = s.createNode("CubeRoot", holder);
    root->setLocalEulerAngles({20, 30, 0});
    // Half the block's width between cube centres, which centres it on the root: for side 10 it is
    // 4.5, and the positions run from -4.5 to 4.5.
    const float h = (static_cast<float>(side) - 1.0f) * 0.5f;
    int i = 0;
    for (int z = 0; z < side; ++z)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x, ++i) {
                fx::Node* cube = s.createNode("Cube", root);
                cube->setLocalPosition({static_cast<float>(x) - h, static_cast<float>(y) - h, static_cast<float>(z) - h});
                fx::Node* arrow = s.createNode("Arrow", cube);
                // Quarter turns in rotation: 0, 90, 180 and 270 degrees, then 0 again.
                arrow->setLocalEulerAngles({90.0f * static_cast<float>(i % 4), 0, 0});
                auto* r = arrow->addComponent<fx::MeshRenderer>();
                r->sharedMaterial = mats[static_cast<size_t>(i) % mats.size()];
                // A few cubes carry the outline bit as well: with 1,000 cubes those numbered 0,
                // 97, ... 970, eleven in all.
                if (i % 97 == 0) r->renderingLayerMask |= fx::Renderer::kOutlineBit;
                c.renderers.push_back(r);
            }
    return c;
}

void BM_CollectCubeBatches(benchmark::State& state) {
    fx::App app;
    const Cluster c = BuildCluster(app, 10);
    // Builder, frame and batches live across the passes, so that any capacity they keep is carried
    // over as in a running frame loop.
    fx::DrawDataBuilder builder;
    fx::DrawData frame;
    fx::gl::MeshBatches batches;
    for (auto _ : state) {
        builder.build(app.scene(), app.screenSize(), frame);
        fx::gl::PackMeshBatches(frame, batches);
        benchmark::DoNotOptimize(batches.instances[0].data());
    }
    state.counters["cubes"] = static_cast<double>(batches.total());
}
BENCHMARK(BM_CollectCubeBatches)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameInWindow(benchmark::State& state) {
    fx::AppConfig cfg;
    cfg.screenSize = {450, 800};
    fx::App app(cfg);
    fx::SdlPlatform platform(app);
    std::string error;
    fx::SdlWindowOptions win;
    // With vsync on, waiting for the display could end up in the measured time.
    win.vsync = false;
    // A machine without a display skips the benchmark with the reason instead of failing the whole
    // run.
    if (!platform.open(win, error)) {
        state.SkipWithError(("no display for the window benchmark: " + error).c_str());
        return;
    }
    fx::GlRendererOptions ro;
    ro.present = false;
    fx::GlRenderer renderer(app, ro);
    if (!renderer.init(&fx::SdlPlatform::GetProcAddress, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Cluster c = BuildCluster(app, 10);
    app.setRenderer(&renderer);
    app.step(1.0f / 60.0f);
    double meshMs = 0.0, collectMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        // No step runs in the loop, so the scene stands still and the passes differ only in timing
        // noise.
        renderer.render(app.drawData());
        meshMs += renderer.stats().meshCpuMs;
        collectMs += renderer.stats().meshCollectMs;
        ++frames;
    }
    // The times are means over the frames; the cube and draw counts below come from the last frame
    // alone.
    state.counters["collect_ms"] = frames ? collectMs / frames : 0.0;
    state.counters["cubes"] = static_cast<double>(renderer.stats().meshInstances);
    state.counters["cube_draws"] = renderer.stats().meshDrawCalls;
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["mesh_cpu_ms"] = frames ? meshMs / frames : 0.0;
    // The renderer is declared after the app and so is destroyed first; the app must let go of its
    // pointer before that.
    app.setRenderer(nullptr);
}
BENCHMARK(BM_RenderFrameInWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
#endif
