#pragma once
// A short message in a pill over everything ("No Ad"), gone by itself after a moment. Opening it
// again while it shows replaces the message and starts the moment again. The pill goes to the
// height nearest its place in the template where it covers no label or button of the screens
// beneath, so that it never hides the text it explains.
#include <optional>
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
    void PlaceFree();
    fx::TimerHandle close_;
    std::optional<float> homeY_;  // the pill's height in the template
};
