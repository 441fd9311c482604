#pragma once
// A slider: a press or a drag on it sets the value from the pointer's place along the track.
// The track is the parent rectangle of the handle (else of the fill, else the slider itself);
// the fill stretches from the start of its parent to the value and the handle sits at it.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"

namespace fx {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerHandler {
    FX_COMPONENT(Slider, Component)

public:
    Weak<RectTransform> fillRect, handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f, maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); calls onValueChanged when it changed.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void Awake() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void fromPointer(const vec2& screen);
    void updateVisuals();
    float value_ = 0.0f;
};

}  // namespace fx
