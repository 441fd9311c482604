/*
 * Times one pass of the UI event system over a stack of overlapping canvases and reports the heap
 * allocations per pass. BuildViews makes the stack, the benchmark sets a mouse position and two
 * touches once, and the loop then calls process() again and again on that unchanged input.
 */
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/app/App.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {
// `views` canvases stacked like open dialogs, each with a full-screen mask and a body holding
// 30 images, one of them a handler.
struct Handler : Component, IPointerHandler {};

void BuildViews(App& app, int views) {
    for (int v = 0; v < views; ++v) {
        Node* root = app.scene().createNode("View");
        root->addComponent<RectTransform>();
        // Later views get a higher order and so lie above earlier ones.
        root->addComponent<Canvas>()->sortingOrder = 100 + v;
        Node* mask = app.scene().createNode("Mask", root);
        auto* mr = mask->addComponent<RectTransform>();
        mr->anchorMin = vec2(0.0f);
        mr->anchorMax = vec2(1.0f);
        mr->sizeDelta = vec2(0.0f);
        mask->addComponent<Image>();
        Node* body = app.scene().createNode("Body", root);
        body->addComponent<RectTransform>()->sizeDelta = vec2(600.0f, 800.0f);
        body->addComponent<Image>();
        for (int i = 0; i < 30; ++i) {
            Node* item = app.scene().createNode("Item", body);
            auto* rt = item->addComponent<RectTransform>();
            rt->sizeDelta = vec2(80.0f);
            // Five rows of six, 90 apart and centred on the body: item 0 lies at (-225, -180),
            // item 7 at (-135, -90), item 29 at (225, 180).
            rt->anchoredPosition = vec2(static_cast<float>(i % 6) * 90.0f - 225.0f, static_cast<float>(i / 6) * 90.0f - 180.0f);
            item->addComponent<Image>();
            if (i == 0) item->addComponent<Handler>();
        }
    }
}
}  // namespace

// One frame of the UI event system with the mouse and two fingers over a stack of dialogs.
static void BM_UiEventsFrame(benchmark::State& state) {
    AppConfig cfg;
    cfg.screenSize = {750, 1334};
    App app(cfg);
    BuildViews(app, static_cast<int>(state.range(0)));
    Input& in = app.input();
    in.mousePosition = {375, 667};
    in.touches = {{0, TouchPhase::Moved, {120, 400}, {1, 0}}, {1, TouchPhase::Moved, {500, 900}, {0, 1}}};
    // One pass before the count starts, so that first-time growth is not reported as a cost per
    // frame.
    app.eventSystem().process();
    const long long before = AllocCount();
    long long frames = 0;
    for (auto _ : state) {
        app.eventSystem().process();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UiEventsFrame)->Arg(1)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);
