#pragma once
// The top bar: the gold balance with a button to the shop. Its gold shows over the home and
// victory screens and hides while a level is played; a gain flies ten coins to it, plays the
// coin sound and counts the number up.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class CoinFlyEffect;

class PanelTop : public BaseUI {
public:
    fx::Weak<fx::Node> goldPanel;
    fx::Weak<fx::Text> coinText;
    fx::Weak<IButton> btnGold;
    // Where the coins fly to (the gold icon); the bar itself when unset.
    fx::Weak<fx::Node> coinIcon;

    int32_t mRealCoinValue = 0;
    fx::TweenHandle mCoinTween;

    static constexpr float kCountSeconds = 2.0f;
    static constexpr int kFlyingCoins = 10;

    void Start() override;
    void OnOpenUI(UEvent& uEvent);
    void OnCloseUI(UEvent& uEvent);
    void RefreshGold(UEvent& uEvent);
    void AddCoin(int addAmount);

private:
    void showValue(int value);
    // The bar's own coin flight (its template holds one), else the one live elsewhere.
    CoinFlyEffect* coinFly() const;
};
