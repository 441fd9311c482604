/*
 * Works out a canvas's logical size from the current screen and the canvas's reference size, and
 * keeps it in lastScreen for calls that cannot compute one.
 */
#include "game/core/IUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/ui/UI.h"

fx::vec2 IUtils::lastScreen{750.0f, 1334.0f};

fx::vec2 IUtils::GetScreen(const fx::Node* tf) {
    const fx::Canvas* scaler = tf ? tf->getComponent<fx::Canvas>() : nullptr;
    const fx::App* app = scaler ? scaler->app() : nullptr;
    if (!scaler || !app) {
        fx::Log::Error("CanvasScaler component not found on the object");
        return lastScreen;
    }
    const fx::vec2 screen(app->screenSize());
    const fx::vec2 ref = scaler->referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return lastScreen;
    const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
    // A weighted geometric mean of the two ratios: reference 750 x 1334, screen 1500 x 3000 and m
    // = 0 give scale 2 and size 750 x 1500.
    const float scale = fx::Pow(screen.x / ref.x, 1.0f - m) * fx::Pow(screen.y / ref.y, m);
    lastScreen = screen / scale;
    return lastScreen;
}
