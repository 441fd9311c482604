#pragma once
// The defeat screen: a revive with extra moves (the ordinary cubes left + 5) for a rewarded
// video, or giving up to the home screen. The first defeat of every run shows an interstitial.
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelDefeat : public BaseUI {
public:
    fx::Weak<fx::Text> addMoveText;
    fx::Weak<IButton> btnRevive, btnClose;
    int addMoves = 0;
    Action _callback;

    void Init(const UIParams& list) override;
    void Start() override;
    void OnOpenAnimationComplete() override;
    void BeforeClose() override;

    void OnRevive(fx::Node*);
    void OnGiveUp(fx::Node*);

private:
    int _level = 1;
};
