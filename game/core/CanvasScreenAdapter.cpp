/*
 * Picks the canvas's reference size and fitting side from the screen's shape, and moves listed
 * rectangles when the orientation flips. Start makes the first fit; Update compares the screen
 * size with _fitted and fits again on a change. Arrange runs only on a flip and relies on the
 * portrait places saved the first time.
 */
#include "game/core/CanvasScreenAdapter.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

void CanvasScreenAdapter::Start() {
    targetCanvas = getComponent<fx::Canvas>();
    canvasScaler = targetCanvas;
    if (!targetCanvas || !canvasScaler) {
        fx::Log::Error("CanvasScreenAdapter: 缺少Canvas或CanvasScaler组件!");
        return;
    }
    Fit();
}

// A resize or a turn of the phone.
void CanvasScreenAdapter::Update() {
    const fx::App* a = app();
    if (a && canvasScaler && a->screenSize() != _fitted) Fit();
}

void CanvasScreenAdapter::Fit() {
    const fx::App* a = app();
    if (!a) return;
    const fx::ivec2 screen = a->screenSize();
    // Leaves _fitted untouched, so Update fits once a usable size appears.
    if (screen.y <= 0 || screen.x <= 0) return;
    _fitted = screen;
    currentScreenRatio = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const bool landscape = currentScreenRatio > 1.0f;
    if (fx::Canvas* c = canvasScaler.get()) {
        const float tall = landscape ? landscapeHeight : designHeight;
        c->referenceResolution = fx::vec2(designWidth, tall);
    }
    // The design ratio is 750 / 1334, about 0.562. A 900 x 1800 screen (0.5) fits its width, a 750
    // x 1000 one (0.75) its height. A square screen counts as portrait and fits its height.
    if (!landscape && currentScreenRatio <= designRatio) SetFitWidth();
    else SetFitHeight();
    if (landscape != _landscape) Arrange(landscape);
}

void CanvasScreenAdapter::Arrange(bool on) {
    _landscape = on;
    // Saved once, before any landscape value is written; saving later would record landscape
    // places as portrait ones.
    if (on && _portrait.empty()) {
        for (const Place& p : landscape) {
            fx::Node* n = node()->find(p.path);
            fx::RectTransform* rt = n ? n->getComponent<fx::RectTransform>() : nullptr;
            if (!rt) {
                fx::Log::Warning("CanvasScreenAdapter: no rectangle at " + p.path + " to place in landscape");
                continue;
            }
            _portrait.push_back({rt, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition});
        }
    }
    // Restored on both turns, so in landscape a field that a Place leaves out keeps its portrait
    // value.
    for (const Saved& s : _portrait) {
        fx::RectTransform* rt = s.rect.get();
        if (!rt) continue;
        rt->anchorMin = s.anchorMin;
        rt->anchorMax = s.anchorMax;
        rt->pivot = s.pivot;
        rt->sizeDelta = s.sizeDelta;
        rt->anchoredPosition = s.anchoredPosition;
    }
    if (!on) return;
    for (const Place& p : landscape) {
        fx::Node* n = node()->find(p.path);
        fx::RectTransform* rt = n ? n->getComponent<fx::RectTransform>() : nullptr;
        // Already warned about while saving.
        if (!rt) continue;
        if (p.anchorMin) rt->anchorMin = *p.anchorMin;
        if (p.anchorMax) rt->anchorMax = *p.anchorMax;
        if (p.pivot) rt->pivot = *p.pivot;
        if (p.sizeDelta) rt->sizeDelta = *p.sizeDelta;
        if (p.anchoredPosition) rt->anchoredPosition = *p.anchoredPosition;
    }
}

void CanvasScreenAdapter::SetFitWidth() {
    if (fx::Canvas* c = canvasScaler.get()) c->matchWidthOrHeight = 0.0f;
    isFitWidth = true;
    isFitHeight = false;
}

void CanvasScreenAdapter::SetFitHeight() {
    if (fx::Canvas* c = canvasScaler.get()) c->matchWidthOrHeight = 1.0f;
    isFitWidth = false;
    isFitHeight = true;
}
