/*
 * Keeps a value within a range and converts it to and from a place along a track. A pointer
 * position becomes a 0 to 1 fraction, then a value, and passes through the same clamping as a
 * value set by code. The visuals are derived from the stored value, so the handle shows the
 * rounded value and not the raw pointer.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace fx {

void Slider::Awake() {
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // NaN and both infinities become minValue, since clamping would let NaN through.
    if (!std::isfinite(v)) v = minValue;
    // The ends are sorted because std::clamp needs lo <= hi and the range may run downwards.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so dragging on past an end or within one whole number stays silent.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a downward range too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::fromPointer(const vec2& screen) {
    if (!interactable) return;
    const Canvas* canvas = Canvas::Of(node());
    if (!canvas) return;
    const RectTransform* track = nullptr;
    // The handle's parent is preferred to the fill's; a parent without a RectTransform is passed
    // over.
    for (const Weak<RectTransform>* w : {&handleRect, &fillRect})
        if (RectTransform* rt = w->get())
            if (Node* p = rt->node()->parent())
                if ((track = p->getComponent<RectTransform>())) break;
    if (!track) track = node()->getComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->worldRect();
    const vec2 p = canvas->screenToCanvas(screen);
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const float lo = vertical ? r.min.y : r.min.x, len = vertical ? r.size().y : r.size().x;
    if (len <= 0.0f) return;
    // With a track from 100 to 300, a pointer at 150 gives 0.25, which the reversed directions
    // turn into 0.75.
    float n = std::clamp(((vertical ? p.y : p.x) - lo) / len, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) { fromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { fromPointer(e.position); }

void Slider::updateVisuals() {
    const float n = normalizedValue();
    // Only the anchors on the slider's axis are written. Reversed at n = 0.25, the fill covers
    // 0.75 to 1 and the handle sits at 0.75.
    const int axis = (direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom) ? 1 : 0;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        f->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* h = handleRect.get()) {
        const float at = reversed ? 1.0f - n : n;
        h->anchorMin[axis] = at;
        h->anchorMax[axis] = at;
    }
}

}  // namespace fx
