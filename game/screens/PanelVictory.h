#pragma once
// The victory screen: pays the level's gold (5, or 50 after a rewarded video), goes on to the
// next level or home, can reveal the melody's name after a video, reports the level to the
// leaderboard and decides on the rating prompt and the interstitials.
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

class PanelVictory : public BaseUI {
public:
    static constexpr int kGold = 5;
    static constexpr int kVideoGold = 50;
    static constexpr float kCloseDelay = 2.0f;

    fx::Weak<IButton> btnNext, btnClaim, btnClose, btnHome, btnSong;
    fx::Weak<fx::Text> curSong;  // inside a container that starts hidden
    Action _callback;

    // After the levels 7, 10, 13, 16 and so on.
    static bool ShouldShowInterstitialAd(int currentLevel);

    void Init(const UIParams& list) override;
    void Start() override;
    void OnOpenAnimationComplete() override;
    void BeforeClose() override;

    void OnNext(fx::Node*);
    void OnClaim(fx::Node*);
    void OnClose(fx::Node*);
    void OnHome(fx::Node*);
    void OnSong(fx::Node*);
    void DeleyClose();

private:
    void Pay(int gold);
    bool paid_ = false;  // the level's pay is settled (next or a rewarded claim)
};
