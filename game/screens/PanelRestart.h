#pragma once
// Asks whether to play the current level again (from the in-game screen's restart button).
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelRestart : public BaseUI {
public:
    fx::Weak<IButton> btnRestart, btnClose;
    fx::Weak<fx::Text> levelText;

    void Start() override;
    void BeforeClose() override;

private:
    int _level = 1;
};
