#pragma once
// The base of every screen and dialog. The UI manager drives it through four hooks; screens do
// their one-time set-up (events, button handlers, texts) on their first frame (Start), after
// Init has stored the payload. What a view registers through RegisterObserver, schedules
// through Schedule and loads through LoadImage is cleaned up when the view is destroyed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "game/core/Delegate.h"
#include "game/core/EventMgr.h"
#include "game/core/IGameBundle.h"
#include "game/core/UIConf.h"
#include "game/core/UIID.h"

class BaseUI : public fx::Component {
public:
    PopAni popAni = PopAni::NONE;
    UIID uid = UIID::UINone;
    UIID fromId = UIID::UINone;
    bool autoCache = false;
    bool isClose = false;
    std::vector<fx::AssetPtr> caches;
    std::map<EventName, EventListenerDelegate> map;

    // Hooks, in the order the manager calls them.
    virtual void Init(const UIParams& list) {}
    virtual void RefreshView(UIID uid, UIID fromId, const Action& callback, const UIParams& list) {}
    virtual void BeforeClose() {}
    virtual void OnOpenAnimationComplete() {}

    // Marks the view closed and asks the manager to close it; `list` becomes the CLOSEUI payload
    // (its position 0 is overwritten with this view's identifier).
    void CloseUI();
    void CloseUI(EventParams& list);
    // One callback per event; a second registration for the same event is refused.
    void RegisterObserver(EventName eventName, const EventListenerDelegate& callback);
    void NotifyObserver(EventName eventName, EventParams eventParams = {});
    // One-shot delays are not cancelled with the view: the callback must check that it still exists.
    void ScheduleOnce(const Action& action, float delayedTime);
    // Repeats; cancelled when the view is destroyed when the callback's receiver is this view.
    void Schedule(const Action& action, float intervalTime);
    // A picture from a group; dropped (handle not called) once the view is closing.
    void LoadImage(IGameBundle bundlename, const std::string& path, std::function<void(std::shared_ptr<fx::Sprite>)> handle);
    // Cancels the view's repeating schedules, releases its pictures and leaves the bus.
    void release();

    // A screen that defines its own OnDestroy without calling this one skips the clean-up.
    void OnDestroy() override;
};

// Reads the view settings of a template ("popAni": "POP_UP" or 1, "autoCache": true).
void FillBaseUI(BaseUI& view, const fx::TemplateFields& f);

// Registers a view class as the template kind named after its identifier ("PanelHome"), so that
// the root component of "Interface/PanelHome.tpl" is the view. Each screen folder registers its
// own views in the App's registry.
template <class T>
void RegisterView(fx::ComponentRegistry& registry, UIID id, std::function<void(T&, const fx::TemplateFields&)> fill = nullptr) {
    registry.Register<T>(UIIDName(id), [fill](T& view, const fx::TemplateFields& f) {
        FillBaseUI(view, f);
        if (fill) fill(view, f);
    });
}
