#pragma once
// The sign-in dialog: its button opens the game's store page, where the daily sign-in is.
#include <string>

#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelSign : public BaseUI {
public:
    fx::Weak<IButton> btnClose, btnSign;
    // The store page of the game; the build's setting when the layout names none.
    std::string storeUrl;

    void Start() override;
    void BeforeClose() override;
};
