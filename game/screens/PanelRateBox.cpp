#include "game/screens/PanelRateBox.h"

#include "game/screens/ScreenAds.h"

void PanelRateBox::Start() {
    if (IButton* b = btnSubmit.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            ScreenAds::Get().ShowRateBox(1);
            ScreenAds::Get().TrackEvent("game", "RateBoxSubmit");
            CloseUI();
        }));
    if (IButton* b = btnCancel.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            ScreenAds::Get().TrackEvent("game", "RateBoxCancel");
            CloseUI();
        }));
}
