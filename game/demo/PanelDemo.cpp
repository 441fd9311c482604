/*
 * Shows the payload's first text in the dialog, with show() as the one place that writes the
 * label, and closes the dialog on OK.
 */
#include "game/demo/PanelDemo.h"

#include "game/core/Texts.h"

void PanelDemo::Init(const UIParams& list) {
    if (auto text = UIParamText(list, 0)) message = *text;
    show();
}

// Without a text at index 0 the earlier message stays; `callback` runs once the label is up to
// date.
void PanelDemo::RefreshView(UIID, UIID, const Action& callback, const UIParams& list) {
    ++refreshes;
    if (auto text = UIParamText(list, 0)) message = *text;
    show();
    callback();
}

void PanelDemo::Start() {
    if (IButton* b = btnOk.get()) b->AddEvent(IButton::Handler(this, &PanelDemo::OnOk));
    show();
}

void PanelDemo::OnOk(fx::Node*) {
    ++clicks;
    CloseUI();
}

void PanelDemo::show() {
    if (fx::Text* t = messageText.get()) t->text = message.empty() ? Tr(TextId::DemoMessage) : message;
}
