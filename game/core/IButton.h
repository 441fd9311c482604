#pragma once
// The button of every screen: on a click it plays the click sound (when _sound is set), a small
// press animation (when _ani is set) and calls its click handlers at once, in attachment order.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/core/Delegate.h"

class IButton : public fx::Component, public fx::IPointerHandler {
public:
    using Handler = Delegate<fx::Node*>;  // receives the button's object

    bool _ani = true;
    bool _sound = false;
    float originScale = 1.0f;
    std::vector<Handler> OnClick, OnMouseEnter, OnMouseExit;
    int32_t customData = 0;
    std::any customObj;
    bool isDestroy = false;
    Handler tmpProxy;

    static constexpr float kPressGrowth = 0.05f;
    static constexpr float kPressStepSeconds = 0.1f;

    // Attaching and detaching handlers (detaching removes the last equal one).
    static void Attach(std::vector<Handler>& list, const Handler& h) { list.push_back(h); }
    static void Detach(std::vector<Handler>& list, const Handler& h);
    void AddClick(const Handler& h) { Attach(OnClick, h); }
    void RemoveClick(const Handler& h) { Detach(OnClick, h); }
    // Replaces the handler attached by the previous AddEvent; handlers attached directly stay.
    void AddEvent(const Handler& _OnClick);
    void setAni(bool isAni) { _ani = isAni; }

    void OnPointerClick(const fx::PointerEvent& e) override;
    void OnPointerEnter(const fx::PointerEvent& e) override;
    void OnPointerExit(const fx::PointerEvent& e) override;
    void OnDestroy() override;

private:
    void run(const std::vector<Handler>& list);
    fx::TweenHandle press_;
};
