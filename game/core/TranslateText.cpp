/*
 * Keeps a text label in step with the current language: it fills the label on waking, then again
 * on each REFRESHLANGUAGE event until it is destroyed.
 */
#include "game/core/TranslateText.h"

#include "engine/scene/Node.h"
#include "engine/ui/TextFit.h"

void TranslateText::Awake() {
    selfText = getComponent<fx::Text>();
    if (fx::Text* t = selfText.get()) {
        originScale = t->fontSize;
        fx::TextFit* fit = getComponent<fx::TextFit>();
        if (!fit) fit = node()->addComponent<fx::TextFit>();
        // Only an unset minimum is derived, so a size of 30 gives 18, while a positive value set
        // beforehand stays.
        if (fit->minFontSize <= 0.0f) fit->minFontSize = originScale * kFloorScale;
    }
    Fill();
    if (EventMgr::Instance) EventMgr::Instance->AddEventListener(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &TranslateText::OnRefreshLanguage));
}

void TranslateText::OnDestroy() {
    // A fresh callback equal to the registered one removes it.
    if (EventMgr::Instance)
        EventMgr::Instance->RemoveEventListener(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &TranslateText::OnRefreshLanguage));
}

void TranslateText::OnRefreshLanguage(UEvent&) { Fill(); }

void TranslateText::Fill() {
    fx::Text* t = selfText.get();
    if (!t || stringID == 0) return;
    t->text = Tr(stringID);
}
