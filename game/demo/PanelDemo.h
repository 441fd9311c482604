#pragma once
// A small dialog that shows the framework at work: a title and a message (their texts can come
// from the payload), a numeric field, a slider and a button that closes the dialog. Used by the
// UI tests and by the sandbox's --demo switch.
#include <string>

#include "engine/ui/Widgets.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelDemo : public BaseUI {
public:
    fx::Weak<fx::Text> titleText, messageText;
    fx::Weak<IButton> btnOk;
    fx::Weak<fx::InputField> levelInput;
    fx::Weak<fx::Slider> speedSlider;

    // Run state, visible to tests.
    std::string message;
    int clicks = 0;
    int refreshes = 0;
    bool opened = false;  // the pop-up animation has finished

    void Init(const UIParams& list) override;
    void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) override;
    void OnOpenAnimationComplete() override { opened = true; }
    void Start() override;

private:
    void OnOk(fx::Node* button);
    void show();
};
