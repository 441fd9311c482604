/*
 * Reads typed values out of an open request's payload, with an empty result for a missing or
 * differently typed entry, and builds the default screen configurations.
 */
#include "game/core/UIConf.h"

Action UIParamCallback(const UIParams& list, size_t i) {
    if (const Action* a = UIParamAs<Action>(list, i)) return *a;
    if (const auto* f = UIParamAs<std::function<void()>>(list, i)) return Action(*f);
    return Action();
}

std::optional<std::string> UIParamText(const UIParams& list, size_t i) {
    if (const auto* s = UIParamAs<std::string>(list, i)) return *s;
    // The first test is for the stored type, the second for a null text pointer, which std::string
    // must not receive.
    if (const auto* c = UIParamAs<const char*>(list, i); c && *c) return std::string(*c);
    return std::nullopt;
}

std::optional<int32_t> UIParamInt(const UIParams& list, size_t i) {
    if (const auto* v = UIParamAs<int32_t>(list, i)) return *v;
    return std::nullopt;
}

std::vector<UIConf> DefaultUIConfigs() {
    std::vector<UIConf> out;
    for (const ScreenInfo& s : ScreenTable())
        if (s.layer) out.push_back(UIConf{s.id, *s.layer, false, IGameBundle::Interface});
    return out;
}
