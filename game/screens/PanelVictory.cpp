/*
 * Ends a level: pays its gold once and leads on to the next level or home. Start records a day
 * challenge and wires the buttons, and once the opening animation is done the rating prompt,
 * interstitial and score follow. Next and a rewarded claim both go through Pay, which sets paid_,
 * and then close through DeleyClose. Close and home leave without paying. Video answers arrive
 * later, so they hold the screen weakly and check its state again.
 */
#include "game/screens/PanelVictory.h"

#include <memory>

#include "engine/scene/Node.h"
#include "game/core/AudioMgr.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/screens/LeaveToHome.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenLevel.h"
#include "game/screens/ToastData.h"

namespace {
UserData* Record() { return UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr; }

// Clears the day challenge flag before leaving, so the code that runs after it no longer takes the
// game for a challenge.
void LeaveHome() {
    Constants::IsDayChallenge = false;
    LeaveToHome(ScreenLevel::Player());
}
}  // namespace

// At 13, 13 - 7 = 6 divides by 3, so an ad is due. The lower bound is needed because 4 - 7 = -3
// also leaves no remainder.
bool PanelVictory::ShouldShowInterstitialAd(int currentLevel) { return currentLevel >= 7 && (currentLevel - 7) % 3 == 0; }

void PanelVictory::Init(const UIParams& list) {
    _callback = UIParamCallback(list, 0);
    paid_ = false;
}

void PanelVictory::Start() {
    // The challenge is recorded as soon as the screen starts, whichever button is pressed later.
    // It has no next level, so the home button takes the place of next.
    if (Constants::IsDayChallenge) {
        if (UserData* r = Record()) {
            r->AddeveryDay();
            r->SetDayChallenge(1);
        }
        if (IButton* b = btnHome.get()) b->node()->setActive(true);
        if (IButton* b = btnNext.get()) b->node()->setActive(false);
        Ads::TrackEvent("game", "dayChallenge");
    }
    if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(AudioId::Victory);
    if (IButton* b = btnNext.get()) b->AddEvent(IButton::Handler(this, &PanelVictory::OnNext));
    if (IButton* b = btnClaim.get()) b->AddEvent(IButton::Handler(this, &PanelVictory::OnClaim));
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler(this, &PanelVictory::OnClose));
    if (IButton* b = btnHome.get()) b->AddEvent(IButton::Handler(this, &PanelVictory::OnHome));
    if (IButton* b = btnSong.get()) b->AddEvent(IButton::Handler(this, &PanelVictory::OnSong));
    Ads::DisplayBannerAd();
}

void PanelVictory::OnOpenAnimationComplete() {
    // The ad rule and the leaderboard both work with the player's level minus one: at 8 the rule
    // gets 7 and shows an ad, at 9 it gets 8 and doesn't.
    const int level = ScreenLevel::Player();
    if (level == 6) {
        if (!Constants::IsDayChallenge && UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelRateBox, UIID::UINone, {});
    } else if (ShouldShowInterstitialAd(level - 1)) {
        Ads::DisplayInterstitialAd([] {});
    }
    Ads::SetScore(level - 1);
}

void PanelVictory::BeforeClose() { Ads::ConcealBannerAd(); }

// Settles the level's pay: from here on OnNext and a late video answer return early. The message
// with the amount opens as a view of its own, apart from this screen.
void PanelVictory::Pay(int gold) {
    paid_ = true;
    if (UserData* r = Record()) r->AddGoldNum(gold);
    if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelItemTips, UIID::PanelShop, {ToastList{ToastData{true, 0, gold}}});
}

void PanelVictory::OnNext(fx::Node*) {
    // Stops a second press, or a press after a rewarded claim, from moving on another level and
    // paying again.
    if (paid_) return;
    if (CubeGameManager::Instance) CubeGameManager::Instance->NextLevel(ScreenLevel::Player());
    Pay(kGold);
    if (_callback) _callback();
    DeleyClose();
}

void PanelVictory::OnClaim(fx::Node*) {
    fx::Weak<PanelVictory> self(this);
    Ads::DisplayRewardVideoAd([self](bool rewarded, const std::string&) {
        PanelVictory* v = self.get();
        // One level's pay, once: an answer sent twice, or one that comes after next was pressed,
        // neither skips a level nor pays again.
        if (!rewarded || !v || v->paid_ || v->isClose) return;
        // A day challenge ends at home even when claimed; only a normal level moves on to the next
        // one.
        if (Constants::IsDayChallenge) LeaveHome();
        else if (CubeGameManager::Instance) CubeGameManager::Instance->NextLevel(ScreenLevel::Player());
        v->DeleyClose();
        v->Pay(kVideoGold);
        if (v->_callback) v->_callback();
    });
}

// Goes home with no pay and closes at once, without the delay that follows a payment.
void PanelVictory::OnClose(fx::Node*) {
    LeaveHome();
    CloseUI();
}

void PanelVictory::OnHome(fx::Node*) {
    // LeaveHome clears this flag, so a second press does nothing.
    if (!Constants::IsDayChallenge) return;
    LeaveHome();
    CloseUI();
}

void PanelVictory::OnSong(fx::Node*) {
    fx::Weak<PanelVictory> self(this);
    auto answered = std::make_shared<bool>(false);  // this request's answer counts once
    Ads::DisplayRewardVideoAd([self, answered](bool rewarded, const std::string&) {
        PanelVictory* v = self.get();
        // Doesn't look at paid_: the song's name can be revealed whether or not the gold has been
        // paid.
        if (!rewarded || !v || *answered) return;
        *answered = true;
        if (IButton* b = v->btnSong.get()) b->node()->setActive(false);
        if (fx::Text* t = v->curSong.get()) {
            if (fx::Node* box = t->node()->parent()) box->setActive(true);
            // Without a manager or a known song the name is empty, and the label is set to the
            // text for an empty name.
            const auto name = CubeGameManager::Instance ? CubeGameManager::Instance->GetSongName() : std::nullopt;
            // The melody table names its songs in Chinese; the string table has them in English.
            t->text = Texts::Instance ? Texts::Instance->FromChinese(name.value_or("")) : name.value_or("");
        }
        Ads::TrackEvent("pay", "showSongName");
    });
}

// Hides the screen's first two children at once, but closes the view itself only after
// kCloseDelay.
void PanelVictory::DeleyClose() {
    for (size_t i = 0; i < 2; ++i)
        if (fx::Node* c = node()->child(i)) c->setActive(false);
    fx::Weak<PanelVictory> self(this);
    ScheduleOnce(Action([self] {
                     // Another button may have closed the screen during the delay, so it is
                     // checked again before closing.
                     if (PanelVictory* v = self.get(); v && !v->isClose) v->CloseUI();
                 }),
                 kCloseDelay);
}
