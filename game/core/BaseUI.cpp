/*
 * Passes a view's requests on to the shared managers and keeps the records needed to undo them.
 * RegisterObserver notes its callbacks in map and LoadImage its pictures in caches; release walks
 * both, and cancels schedules by the view's address. The managers are looked up at each call, so a
 * view can outlive them: a request then has no effect beyond, in most cases, a log line.
 */
#include "game/core/BaseUI.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/core/AssetLoader.h"
#include "game/core/IScheduler.h"
#include "game/core/UIMgr.h"

void BaseUI::CloseUI() {
    EventParams none;
    CloseUI(none);
}

void BaseUI::CloseUI(EventParams& list) {
    isClose = true;
    if (UIMgr::Instance) UIMgr::Instance->CloseView(this, list);
    else fx::Log::Error("[BaseUI] no UI manager to close " + UIIDName(uid));
}

void BaseUI::RegisterObserver(EventName eventName, const EventListenerDelegate& callback) {
    if (map.count(eventName)) {
        // Registering a second callback would leave it on the bus after the view is gone.
        fx::Log::Warning("[BaseUI] " + UIIDName(uid) + " already observes " + EventNameText(eventName) + "; second callback refused");
        return;
    }
    if (!EventMgr::Instance) {
        fx::Log::Error("[BaseUI] no event bus for " + EventNameText(eventName));
        return;
    }
    EventMgr::Instance->AddEventListener(eventName, callback);
    // Recorded only once the bus has the callback; release hands this same callback back to remove
    // it.
    map.emplace(eventName, callback);
}

void BaseUI::NotifyObserver(EventName eventName, EventParams eventParams) {
    if (!EventMgr::Instance) return;
    UEvent evt;
    evt.eventType = eventName;
    evt.eventParams = std::move(eventParams);
    EventMgr::Instance->DispatchEvent(evt, this);
}

void BaseUI::ScheduleOnce(const Action& action, float delayedTime) {
    if (IScheduler::Instance) IScheduler::Instance->ScheduleOnce(action, delayedTime);
    else fx::Log::Error("[BaseUI] no scheduler");
}

void BaseUI::Schedule(const Action& action, float intervalTime) {
    if (IScheduler::Instance) IScheduler::Instance->Schedule(action, intervalTime);
    else fx::Log::Error("[BaseUI] no scheduler");
}

void BaseUI::LoadImage(IGameBundle bundlename, const std::string& path, std::function<void(std::shared_ptr<fx::Sprite>)> handle) {
    if (!AssetLoader::Instance) {
        fx::Log::Error("[BaseUI] no asset loader for " + path);
        return;
    }
    // The load can finish after the view is destroyed, so the callback must not hold a bare
    // pointer.
    fx::Weak<BaseUI> self(this);
    AssetLoader::Instance->LoadRes<fx::Sprite>(bundlename, path, [self, handle = std::move(handle)](std::shared_ptr<fx::Sprite> s) {
        BaseUI* v = self.get();
        if (!v || v->isClose || !s) return;
        // Stored before the handle runs, because the call below moves the pointer away.
        v->caches.push_back(s);
        if (handle) handle(std::move(s));
    });
}

// Can run more than once: both records are emptied, so a second call, such as OnDestroy after an
// explicit release, finds nothing left to give back.
void BaseUI::release() {
    if (IScheduler::Instance) {
        // Handlers name their receiver by the most-derived object; both addresses are tried in
        // case a screen class does not list this base first.
        const void* self = this;
        const void* derived = dynamic_cast<const void*>(this);
        IScheduler::Instance->UnscheduleAllByTarget(self);
        if (derived != self) IScheduler::Instance->UnscheduleAllByTarget(derived);
    }
    if (fx::App* a = app())
        for (const auto& c : caches) a->assets().Release(c);
    caches.clear();
    if (EventMgr::Instance)
        for (const auto& [name, cb] : map) EventMgr::Instance->RemoveEventListener(name, cb);
    map.clear();
}

void BaseUI::OnDestroy() { release(); }

void FillBaseUI(BaseUI& view, const fx::TemplateFields& f) {
    // Takes a name or a number. An unknown name, a number outside 0 to 2 or a value of another
    // type leaves the view's current setting in place, so 1 is cast to PopAni and 3 is ignored.
    if (const auto* p = f.raw("popAni")) {
        if (p->is_string()) {
            if (auto a = PopAniFromName(p->get<std::string>())) view.popAni = *a;
        } else if (p->is_number_integer()) {
            const auto v = p->get<long long>();
            if (v >= 0 && v <= 2) view.popAni = static_cast<PopAni>(v);
        }
    }
    f.get("autoCache", view.autoCache);
}
