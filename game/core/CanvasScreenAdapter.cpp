#include "game/core/CanvasScreenAdapter.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"

void CanvasScreenAdapter::Start() {
    targetCanvas = getComponent<fx::Canvas>();
    canvasScaler = targetCanvas;
    if (!targetCanvas || !canvasScaler) {
        fx::Log::Error("CanvasScreenAdapter: 缺少Canvas或CanvasScaler组件!");
        return;
    }
    const fx::App* a = app();
    if (!a) return;
    const fx::ivec2 screen = a->screenSize();
    if (screen.y <= 0) return;
    currentScreenRatio = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    if (currentScreenRatio <= 1.0f && currentScreenRatio <= designRatio) SetFitWidth();
    else SetFitHeight();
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
