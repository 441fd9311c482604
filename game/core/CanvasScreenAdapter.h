#pragma once
// Decides once, on its first frame, whether its canvas scales with the screen's width (screens
// as narrow as the 750 x 1334 design or narrower) or with its height (wider screens).
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"

class CanvasScreenAdapter : public fx::Component {
public:
    static constexpr float designWidth = 750.0f;
    static constexpr float designHeight = 1334.0f;
    fx::Weak<fx::Canvas> targetCanvas;
    fx::Weak<fx::Canvas> canvasScaler;  // the canvas carries its scaler
    bool isFitWidth = false;
    bool isFitHeight = false;
    float currentScreenRatio = 0.0f;
    float designRatio = designWidth / designHeight;

    void Start() override;
    void SetFitWidth();
    void SetFitHeight();
};
