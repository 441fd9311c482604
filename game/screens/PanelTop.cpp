/*
 * Keeps the gold label in step with the balance and shows or hides the gold panel as screens open
 * and close. Start reads the balance and registers for the three events that drive the rest. A
 * RefreshGold event is either a gain, which AddCoin animates, or a plain refresh from the user
 * record. mRealCoinValue holds the balance the label is heading for, so during a count-up it is
 * ahead of the text.
 */
#include "game/screens/PanelTop.h"

#include <cerrno>
#include <cstdlib>

#include "engine/app/App.h"
#include "game/core/AudioMgr.h"
#include "game/core/UIMgr.h"
#include "game/data/UserData.h"
#include "game/screens/CoinFlyEffect.h"
#include "game/screens/ScreenUtils.h"

namespace {
int ShownNumber(const fx::Text* t) {
    if (!t || t->text.empty()) return 0;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise be taken
    // for a new one.
    errno = 0;
    const long v = std::strtol(t->text.c_str(), &end, 10);
    // The whole text has to be a number: "120" gives 120, while "120x" or a value out of range
    // gives 0.
    return errno || *end ? 0 : static_cast<int>(v);
}
}  // namespace

void PanelTop::Start() {
    UserData* record = Screens::Record();
    mRealCoinValue = record ? record->GetGoldNum() : 0;
    showValue(mRealCoinValue);
    RegisterObserver(EventName::OPENUI, EventListenerDelegate(this, &PanelTop::OnOpenUI));
    RegisterObserver(EventName::CLOSEUI, EventListenerDelegate(this, &PanelTop::OnCloseUI));
    RegisterObserver(EventName::RefreshGold, EventListenerDelegate(this, &PanelTop::RefreshGold));
    if (IButton* b = btnGold.get()) b->AddEvent(IButton::Handler([](fx::Node*) { Screens::Open(UIID::PanelShop, UIID::UINone); }));
}

void PanelTop::OnOpenUI(UEvent& uEvent) {
    switch (uEvent.param(0).as<UIID>(UIID::UINone)) {
        case UIID::PanelHome:
        case UIID::PanelVictory: Screens::Show(goldPanel.get(), true); break;
        case UIID::PanelGame: Screens::Show(goldPanel.get(), false); break;
        default: break;
    }
}

void PanelTop::OnCloseUI(UEvent& uEvent) {
    const auto open = [](UIID id) { return UIMgr::Instance && UIMgr::Instance->GetViewById(id); };
    switch (uEvent.param(0).as<UIID>(UIID::UINone)) {
        case UIID::PanelHome:
        case UIID::PanelVictory:
            // The victory's cross opens home before the victory has gone: the gold stays while
            // either of them is open.
            if (!open(UIID::PanelHome) && !open(UIID::PanelVictory)) Screens::Show(goldPanel.get(), false);
            break;
        case UIID::PanelGame: Screens::Show(goldPanel.get(), true); break;
        default: break;
    }
}

void PanelTop::RefreshGold(UEvent& uEvent) {
    // The first parameter marks a gain and the second is its amount; anything else reads the
    // balance anew.
    if (uEvent.param(0).asBool()) {
        AddCoin(uEvent.param(1).asInt());
        return;
    }
    // A spend shows at once; a running count-up keeps writing until it ends on the new balance.
    UserData* record = Screens::Record();
    // Without a user record the last known balance stays.
    mRealCoinValue = record ? record->GetGoldNum() : mRealCoinValue;
    showValue(mRealCoinValue);
}

void PanelTop::AddCoin(int addAmount) {
    int start = mRealCoinValue;
    mRealCoinValue += addAmount;
    if (CoinFlyEffect* fly = coinFly()) fly->Play(kFlyingCoins, fx::vec3(0.0f));
    if (AudioMgr::Instance) AudioMgr::Instance->PlayEffect(AudioId::Gold);
    // A gain during a count-up goes on from the number on screen. From 100, a gain of 50 counts
    // towards 150; if 5 more come while the label shows 130, the new run goes from 130 to 155. The
    // old tween is stopped so that two don't write the same label.
    if (mCoinTween.IsActive()) {
        start = ShownNumber(coinText.get());
        mCoinTween.Kill();
    }
    mCoinTween = fx::tw::Value(app()->tweens(), static_cast<float>(start), static_cast<float>(mRealCoinValue), kCountSeconds,
                               [this](float v) { showValue(static_cast<int>(v)); });
    // The last write uses the integer itself, because the float steps are cut to whole numbers and
    // large balances don't fit a float exactly.
    mCoinTween.SetEase(fx::Ease::OutCubic).SetLink(node()).OnComplete([this] { showValue(mRealCoinValue); });
}

CoinFlyEffect* PanelTop::coinFly() const {
    const auto own = node()->getComponentsInChildren<CoinFlyEffect>();
    return own.empty() ? CoinFlyEffect::Instance : own.front();
}

void PanelTop::showValue(int value) {
    if (fx::Text* t = coinText.get()) t->text = std::to_string(value);
}
