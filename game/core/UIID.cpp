#include "game/core/UIID.h"

#include <utility>

namespace {

template <class E, size_t N>
std::string NameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return std::to_string(static_cast<int32_t>(value));
}

template <class E, size_t N>
std::optional<E> FromName(const std::pair<E, const char*> (&table)[N], const std::string& name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

const std::pair<UIID, const char*> kUIIDs[] = {
    {UIID::UINone, "UINone"},           {UIID::PanelHome, "PanelHome"},       {UIID::UITips, "UITips"},
    {UIID::PanelGame, "PanelGame"},     {UIID::PanelSettings, "PanelSettings"}, {UIID::PanelVictory, "PanelVictory"},
    {UIID::PanelDefeat, "PanelDefeat"}, {UIID::PanelEnergy, "PanelEnergy"},   {UIID::PanelTheme, "PanelTheme"},
    {UIID::PanelToast, "PanelToast"},   {UIID::PanelRateBox, "PanelRateBox"}, {UIID::PanelTips, "PanelTips"},
    {UIID::PanelSkills, "PanelSkills"}, {UIID::PanelMusic, "PanelMusic"},     {UIID::PanelSign, "PanelSign"},
    {UIID::PanelHard, "PanelHard"},     {UIID::PanelConfirm, "PanelConfirm"}, {UIID::PanelShop, "PanelShop"},
    {UIID::PanelRestart, "PanelRestart"}, {UIID::PanelTop, "PanelTop"},       {UIID::PanelItemTips, "PanelItemTips"},
    {UIID::PanelDemo, "PanelDemo"},     {UIID::SimBanner, "SimBanner"},       {UIID::SimInsert, "SimInsert"},
    {UIID::SimVideo, "SimVideo"},       {UIID::SimRank, "SimRank"},
};

const std::pair<OrderLayer, const char*> kLayers[] = {
    {OrderLayer::Main, "Main"}, {OrderLayer::special, "special"}, {OrderLayer::pop, "pop"},
    {OrderLayer::top, "top"},   {OrderLayer::pop2, "pop2"},       {OrderLayer::tip, "tip"},
    {OrderLayer::guide, "guide"}, {OrderLayer::touch, "touch"},   {OrderLayer::Log, "Log"},
};

const std::pair<PopAni, const char*> kAnis[] = {
    {PopAni::NONE, "NONE"}, {PopAni::POP_UP, "POP_UP"}, {PopAni::SLICE_UP, "SLICE_UP"},
};

}  // namespace

std::string UIIDName(UIID id) { return NameOf(kUIIDs, id); }
std::optional<UIID> UIIDFromName(const std::string& name) { return FromName(kUIIDs, name); }
std::string OrderLayerName(OrderLayer layer) { return NameOf(kLayers, layer); }
std::optional<OrderLayer> OrderLayerFromName(const std::string& name) { return FromName(kLayers, name); }
std::string PopAniName(PopAni ani) { return NameOf(kAnis, ani); }
std::optional<PopAni> PopAniFromName(const std::string& name) { return FromName(kAnis, name); }
