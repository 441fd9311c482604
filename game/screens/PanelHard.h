#pragma once
// The hard-level banner: fades in and out by itself at the start of every fifth level, then
// closes itself.
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"

class PanelHard : public BaseUI {
public:
    fx::Weak<fx::RectTransform> itemRectTransform;
    float stayTime = 1.0f;
    float popInTime = 0.6f;
    float popOutTime = 0.6f;
    fx::Ease popInEase = fx::Ease::OutBack;
    fx::Ease popOutEase = fx::Ease::InBack;
    fx::Weak<fx::Canvas> canvas;
    fx::Weak<fx::RectTransform> canvasRect;

    void Start() override;
    // Registers nothing and loads nothing: only its own tweens to stop.
    void OnDestroy() override;

private:
    fx::SequenceHandle _seq;
};
