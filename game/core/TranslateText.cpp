#include "game/core/TranslateText.h"

#include "engine/scene/Node.h"

void TranslateText::Awake() {
    selfText = getComponent<fx::Text>();
    if (fx::Text* t = selfText.get()) originScale = t->fontSize;
    if (EventMgr::Instance) EventMgr::Instance->AddEventListener(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &TranslateText::OnRefreshLanguage));
}

void TranslateText::OnDestroy() {
    // A fresh callback equal to the registered one removes it.
    if (EventMgr::Instance)
        EventMgr::Instance->RemoveEventListener(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &TranslateText::OnRefreshLanguage));
}

void TranslateText::OnRefreshLanguage(UEvent&) {}
