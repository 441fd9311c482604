#pragma once
// Confirms erasing all player data, on the device and in the cloud, and then quits the game.
// Opened with kLeaveGame (a back on the home screen) it asks whether to leave the game instead.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelConfirm : public BaseUI {
public:
    static constexpr int32_t kLeaveGame = 1;

    fx::Weak<IButton> btnConfirm, btnCancel, btnClose;
    fx::Weak<fx::Node> loadingMask;
    fx::Weak<fx::Text> title, message;

    void Init(const UIParams& list) override;
    void Start() override;
    bool LeavesTheGame() const { return leave_; }

private:
    void OnConfirm(fx::Node*);
    void OnCancel(fx::Node*);
    bool leave_ = false;
    bool erasing_ = false;
    std::optional<std::string> eraseTitle_, eraseMessage_;  // the template's, for a reuse
};
