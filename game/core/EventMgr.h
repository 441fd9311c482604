#pragma once
// The event bus: callbacks registered per event, called at once and in registration order on a
// snapshot of the list, so that changes made during a delivery take effect on the next raise.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/core/Delegate.h"
#include "game/core/EventName.h"
#include "game/core/Singleton.h"

// One boxed payload value: a truth value, a 32-bit integer (enumerations such as UIID are kept as
// their number) or a text.
class EventValue {
public:
    EventValue() = default;
    EventValue(bool b) : v_(b) {}
    EventValue(int32_t i) : v_(i) {}
    template <class E>
        requires std::is_enum_v<E>
    EventValue(E e) : v_(static_cast<int32_t>(e)) {}
    EventValue(const char* s) : v_(std::string(s ? s : "")) {}
    EventValue(std::string s) : v_(std::move(s)) {}

    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int32_t>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    // Each gives the fallback when the value is of another kind.
    bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(v_) : fallback; }
    int32_t asInt(int32_t fallback = 0) const { return isInt() ? std::get<int32_t>(v_) : fallback; }
    std::string asString(const std::string& fallback = "") const { return isString() ? std::get<std::string>(v_) : fallback; }
    template <class E>
        requires std::is_enum_v<E>
    E as(E fallback = E{}) const {
        return isInt() ? static_cast<E>(std::get<int32_t>(v_)) : fallback;
    }
    bool operator==(const EventValue& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, int32_t, std::string> v_;
};

using EventParams = std::vector<EventValue>;

struct UEvent {
    EventName eventType{};
    EventParams eventParams;
    const void* target = nullptr;  // the sender, set at delivery
    // The value at a position, or an empty value when the payload is shorter.
    const EventValue& param(size_t i) const {
        static const EventValue none;
        return i < eventParams.size() ? eventParams[i] : none;
    }
};

using EventListenerDelegate = Delegate<UEvent&>;

struct UEventListener {
    std::vector<EventListenerDelegate> OnEvent;
    void Excute(UEvent& evt) const;
};

class EventMgr : public Singleton<EventMgr> {
public:
    void OnInit() override;
    void AddEventListener(EventName eventName, const EventListenerDelegate& callback);
    void RemoveEventListener(EventName eventName, const EventListenerDelegate& callback);
    void DispatchEvent(EventName eventName, EventParams eventParams = {});
    void DispatchEvent(UEvent& evt, const void* eventSender);
    bool HasListener(EventName eventName) const;

    std::map<std::string, UEventListener> eventListenerDict;
};
