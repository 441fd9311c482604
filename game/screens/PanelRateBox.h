#pragma once
// Asks the player to rate the game in the store.
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelRateBox : public BaseUI {
public:
    fx::Weak<IButton> btnSubmit, btnCancel;
    void Start() override;
};
