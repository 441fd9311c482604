/*
 * Sends the player to the store page: the sign button opens storeUrl, which Start takes from
 * GameSettings if empty, and leaves the panel open; the banner ad shows until BeforeClose.
 */
#include "game/screens/PanelSign.h"

#include "engine/app/App.h"
#include "game/core/GameSettings.h"
#include "game/screens/Ads.h"

void PanelSign::Start() {
    if (storeUrl.empty()) storeUrl = GameSettings::Get(*app()).storeUrl;
    Ads::DisplayBannerAd();
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    if (IButton* b = btnSign.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            Ads::OpenUrl(storeUrl);
            Ads::TrackEvent("game", "goToSign");
        }));
}

void PanelSign::BeforeClose() { Ads::ConcealBannerAd(); }
