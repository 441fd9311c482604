#pragma once
// The UI manager's per-screen table entry, a deferred open request, and the open payload.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/Delegate.h"
#include "game/core/IGameBundle.h"
#include "game/core/UIID.h"

// The payload of an open request: any values (texts, numbers, callbacks as Action, records).
using UIParams = std::vector<std::any>;

// The value at a position when it holds a T, else null.
template <class T>
const T* UIParamAs(const UIParams& list, size_t i) {
    return i < list.size() ? std::any_cast<T>(&list[i]) : nullptr;
}
// A callback at a position (an Action or a std::function<void()>), else an empty Action.
Action UIParamCallback(const UIParams& list, size_t i);
// A text at a position (std::string or const char*), else nothing.
std::optional<std::string> UIParamText(const UIParams& list, size_t i);
// A 32-bit integer at a position (int32_t, or an enumeration stored as int), else nothing.
std::optional<int32_t> UIParamInt(const UIParams& list, size_t i);

struct UIConf {
    UIID uiid = UIID::UINone;
    OrderLayer zIndex = OrderLayer::Main;
    bool showMult = false;
    IGameBundle bundleName = IGameBundle::Interface;
    std::string GetName() const { return UIIDName(uiid); }
    std::string GetBundleName() const { return BundleName(bundleName); }
};

struct UIConfig {
    UIID uid = UIID::UINone;
    UIID fromId = UIID::UINone;
    Action callback;
    fx::Weak<fx::Node> parent;
    UIParams list;
};

// The game's table: every screen of Screens.def that has a layer, with that layer (showMult
// false, group Interface).
std::vector<UIConf> DefaultUIConfigs();
