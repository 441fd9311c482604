/*
 * Keeps one list of callbacks per event and calls them synchronously from the raise. The map is
 * keyed by the text of the event, so adding, removing and raising all go through EventNameText and
 * meet at the same entry. A raise by name builds a UEvent with the manager as sender, then takes
 * the same path as a ready-made one.
 */
#include "game/core/EventMgr.h"

std::string EventNameText(EventName e) {
    switch (e) {
        case EventName::CLOSEUI: return "CLOSEUI";
        case EventName::OPENUI: return "OPENUI";
        case EventName::REFRESHLANGUAGE: return "REFRESHLANGUAGE";
        case EventName::BLOCKTOUCHINPUT: return "BLOCKTOUCHINPUT";
        case EventName::RefreshEnergy: return "RefreshEnergy";
        case EventName::RefreshGold: return "RefreshGold";
        case EventName::RefreshEnergyTime: return "RefreshEnergyTime";
        case EventName::RefreshDragSpeed: return "RefreshDragSpeed";
        case EventName::ShowGuide: return "ShowGuide";
        case EventName::RefreshBtnInfo: return "RefreshBtnInfo";
        case EventName::HideHint: return "HideHint";
        case EventName::DisplaySkills: return "DisplaySkills";
    }
    // Numbers outside the enumeration still get a key of their own: 40 is filed under "40".
    return std::to_string(static_cast<int32_t>(e));
}

void UEventListener::Excute(UEvent& evt) const {
    // A snapshot: callbacks added or removed while delivering do not change this delivery.
    const std::vector<EventListenerDelegate> snapshot = OnEvent;
    // All callbacks share one event object by reference, so a change made by one is seen by the
    // next.
    for (const auto& cb : snapshot) cb(evt);
}

void EventMgr::OnInit() { eventListenerDict.clear(); }

void EventMgr::AddEventListener(EventName eventName, const EventListenerDelegate& callback) {
    // The entry is created on first use. Duplicates are not filtered: a callback added twice is
    // called twice and needs two removals.
    eventListenerDict[EventNameText(eventName)].OnEvent.push_back(callback);
}

void EventMgr::RemoveEventListener(EventName eventName, const EventListenerDelegate& callback) {
    auto it = eventListenerDict.find(EventNameText(eventName));
    if (it == eventListenerDict.end()) return;
    auto& list = it->second.OnEvent;
    // Searches from the end, so the latest of several equal registrations goes first; the test
    // before the decrement ends the unsigned count at 0.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == callback) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

void EventMgr::DispatchEvent(EventName eventName, EventParams eventParams) {
    UEvent evt;
    evt.eventType = eventName;
    evt.eventParams = std::move(eventParams);
    DispatchEvent(evt, this);
}

void EventMgr::DispatchEvent(UEvent& evt, const void* eventSender) {
    auto it = eventListenerDict.find(EventNameText(evt.eventType));
    // Without callbacks the event is left untouched, its target included.
    if (it == eventListenerDict.end() || it->second.OnEvent.empty()) return;
    evt.target = eventSender;
    it->second.Excute(evt);
}

bool EventMgr::HasListener(EventName eventName) const { return eventListenerDict.count(EventNameText(eventName)) > 0; }
