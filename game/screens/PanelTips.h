#pragma once
// Short messages one after the other, each fading in, rising and fading out over 3 s of real
// time; further messages queue. The view stays open, empty, after its last message.
#include <deque>
#include <string>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"

class PanelTips : public BaseUI {
public:
    fx::Weak<fx::RectTransform> bgItem;
    fx::Weak<fx::Node> tipsParent;  // its first child is the item template
    std::deque<std::string> queue;
    fx::vec3 aniEndV3{0.0f, 100.0f, 0.0f};
    bool isCanPlay = true;
    fx::vec2 h80{400.0f, 80.0f};
    fx::vec2 h60{400.0f, 60.0f};

    void Init(const UIParams& list) override;
    void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) override;
    void Start() override;
    void ShowNext();
    // How many messages have started (tests).
    int shown = 0;

private:
    fx::Node* TakeItem();
};
