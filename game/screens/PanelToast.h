#pragma once
// A short message in a pill over everything ("No Ad"), gone by itself after a moment. Opening it
// again while it shows replaces the message and starts the moment again.
#include <string>

#include "engine/time/Timers.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"

class PanelToast : public BaseUI {
public:
    fx::Weak<fx::Text> messageText;
    float showSeconds = 1.5f;  // real seconds on screen

    std::string message;

    void Init(const UIParams& list) override;
    void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) override;
    void BeforeClose() override;

private:
    void Show(const UIParams& list);
    fx::TimerHandle close_;
};
