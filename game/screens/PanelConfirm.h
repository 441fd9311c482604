#pragma once
// Confirms erasing all player data, on the device and in the cloud, and then quits the game.
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelConfirm : public BaseUI {
public:
    fx::Weak<IButton> btnConfirm, btnCancel, btnClose;
    fx::Weak<fx::Node> loadingMask;

    void Start() override;

private:
    void OnConfirm(fx::Node*);
};
