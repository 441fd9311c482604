#include "game/core/UIConf.h"

Action UIParamCallback(const UIParams& list, size_t i) {
    if (const Action* a = UIParamAs<Action>(list, i)) return *a;
    if (const auto* f = UIParamAs<std::function<void()>>(list, i)) return Action(*f);
    return Action();
}

std::optional<std::string> UIParamText(const UIParams& list, size_t i) {
    if (const auto* s = UIParamAs<std::string>(list, i)) return *s;
    if (const auto* c = UIParamAs<const char*>(list, i); c && *c) return std::string(*c);
    return std::nullopt;
}

std::optional<int32_t> UIParamInt(const UIParams& list, size_t i) {
    if (const auto* v = UIParamAs<int32_t>(list, i)) return *v;
    return std::nullopt;
}

std::vector<UIConf> DefaultUIConfigs() {
    using L = OrderLayer;
    const auto e = [](UIID id, L layer) { return UIConf{id, layer, false, IGameBundle::Interface}; };
    return {
        e(UIID::PanelHome, L::Main),      e(UIID::PanelGame, L::Main),
        e(UIID::PanelSettings, L::pop),   e(UIID::PanelVictory, L::pop),   e(UIID::PanelDefeat, L::pop),
        e(UIID::PanelEnergy, L::pop),     e(UIID::PanelTheme, L::pop),     e(UIID::PanelSkills, L::pop),
        e(UIID::PanelMusic, L::pop),      e(UIID::PanelSign, L::pop),      e(UIID::PanelHard, L::pop),
        e(UIID::PanelShop, L::pop),       e(UIID::PanelRestart, L::pop),
        e(UIID::PanelTop, L::top),
        e(UIID::PanelRateBox, L::pop2),   e(UIID::PanelConfirm, L::pop2),
        e(UIID::UITips, L::tip),          e(UIID::PanelToast, L::tip),     e(UIID::PanelTips, L::tip),
        e(UIID::PanelItemTips, L::tip),
    };
}
