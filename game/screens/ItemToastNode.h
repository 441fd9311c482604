#pragma once
// One floating reward toast: "+5" in green (or "-5" in red) beside the item's icon; it rises and
// fades, then reports back and destroys itself.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/UI.h"
#include "game/screens/ToastData.h"

class ItemToastNode : public fx::Component {
public:
    fx::Weak<fx::Node> goodLayout;  // one icon child per goodId, all hidden
    fx::Weak<fx::Text> textLabel;
    fx::Weak<fx::CanvasGroup> canvasGroup;
    float floatDistance = 100.0f;
    float floatDuration = 1.5f;
    float fadeStartTime = 0.8f;

    void Show(const ToastData& data, std::function<void()> onComplete);
};
