/*
 * Offers a revive or the way home after a lost level. Init must run before Start, which prints
 * addMoves; the callback Init stores is what grants the moves, while addMoves only feeds the
 * label. Start shows the banner and BeforeClose hides it.
 */
#include "game/screens/PanelDefeat.h"

#include "game/core/AudioMgr.h"
#include "game/core/Texts.h"
#include "game/data/Constants.h"
#include "game/screens/LeaveToHome.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenLevel.h"

void PanelDefeat::Init(const UIParams& list) {
    addMoves = UIParamInt(list, 0).value_or(0);
    _callback = UIParamCallback(list, 1);
}

void PanelDefeat::Start() {
    if (fx::Text* t = addMoveText.get()) t->text = Tr(TextId::DefeatAddMoves, addMoves);
    _level = ScreenLevel::Player();
    Ads::TrackEvent("game", "lose_" + std::to_string(_level));
    if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(AudioId::Failed);
    if (IButton* b = btnRevive.get()) b->AddEvent(IButton::Handler(this, &PanelDefeat::OnRevive));
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler(this, &PanelDefeat::OnGiveUp));
    Ads::DisplayBannerAd();
}

void PanelDefeat::OnOpenAnimationComplete() {
    if (Constants::defeatAdCount != 0) return;
    Ads::DisplayInterstitialAd([] {});
    // Any count but zero skips the ad, so this step keeps later defeats free of it.
    ++Constants::defeatAdCount;
}

void PanelDefeat::BeforeClose() { Ads::ConcealBannerAd(); }

void PanelDefeat::OnRevive(fx::Node*) {
    fx::Weak<PanelDefeat> self(this);
    Ads::DisplayRewardVideoAd([self](bool rewarded, const std::string&) {
        PanelDefeat* v = self.get();
        // The answer comes after the video, so the revive needs both an earned reward and a screen
        // that is still open.
        if (!rewarded || !v || v->isClose) return;
        if (v->_callback) v->_callback();
        Ads::TrackEvent("pay", "ad_revive_" + std::to_string(v->_level));
        v->CloseUI();
    });
}

void PanelDefeat::OnGiveUp(fx::Node*) {
    LeaveToHome(_level);
    CloseUI();
}
