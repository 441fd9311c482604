/*
 * Wires the two rating buttons: submit calls Ads::ShowRateBox and cancel does not, and each tracks
 * its own event before closing the panel.
 */
#include "game/screens/PanelRateBox.h"

#include "game/screens/Ads.h"

void PanelRateBox::Start() {
    if (IButton* b = btnSubmit.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            Ads::ShowRateBox(1);
            Ads::TrackEvent("game", "RateBoxSubmit");
            CloseUI();
        }));
    if (IButton* b = btnCancel.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            Ads::TrackEvent("game", "RateBoxCancel");
            CloseUI();
        }));
}
