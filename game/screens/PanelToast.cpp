#include "game/screens/PanelToast.h"

#include "engine/app/App.h"

void PanelToast::Init(const UIParams& list) { Show(list); }

void PanelToast::RefreshView(UIID, UIID, const Action& callback, const UIParams& list) {
    Show(list);
    callback();
}

void PanelToast::Show(const UIParams& list) {
    message = UIParamText(list, 0).value_or("");
    if (fx::Text* t = messageText.get()) t->text = message;
    app()->timers().kill(close_);
    close_ = app()->timers().after(showSeconds, [this] {
        if (!isClose) CloseUI();
    }, fx::TimeKind::Real, node());
}

void PanelToast::BeforeClose() { app()->timers().kill(close_); }
