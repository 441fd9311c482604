/*
 * Converts screen, layer and animation identifiers to names and back. Screens come from a table
 * generated out of Screens.def, layers and animations from small local tables, and all are
 * searched from front to back. An unlisted value is written as its number, while an unknown name
 * yields nothing.
 */
#include "game/core/UIID.h"

#include <utility>

namespace {

template <class E, size_t N>
std::string NameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // The numeric fallback works one way: a layer value of 150 becomes "150", which FromName does
    // not read back.
    return std::to_string(static_cast<int32_t>(value));
}

template <class E, size_t N>
std::optional<E> FromName(const std::pair<E, const char*> (&table)[N], const std::string& name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

const std::pair<OrderLayer, const char*> kLayers[] = {
    {OrderLayer::Main, "Main"}, {OrderLayer::special, "special"}, {OrderLayer::pop, "pop"},
    {OrderLayer::top, "top"},   {OrderLayer::pop2, "pop2"},       {OrderLayer::tip, "tip"},
    {OrderLayer::guide, "guide"}, {OrderLayer::touch, "touch"},   {OrderLayer::Log, "Log"},
};

const std::pair<PopAni, const char*> kAnis[] = {
    {PopAni::NONE, "NONE"}, {PopAni::POP_UP, "POP_UP"}, {PopAni::SLICE_UP, "SLICE_UP"},
};

}  // namespace

// The layer column of Screens.def: a layer's name, or Off. (Outside the unnamed namespace: a
// layer no screen uses yet is no unused variable.)
struct ScreensDefLayer {
    // These members carry the layer names so that the macro below can paste a Screens.def word
    // after ScreensDefLayer::, and Off can stand beside them as an empty optional.
    static constexpr std::optional<OrderLayer> Main = OrderLayer::Main, special = OrderLayer::special, pop = OrderLayer::pop,
                                               top = OrderLayer::top, pop2 = OrderLayer::pop2, tip = OrderLayer::tip,
                                               guide = OrderLayer::guide, touch = OrderLayer::touch, Log = OrderLayer::Log,
                                               Off = std::nullopt;
};

const std::vector<ScreenInfo>& ScreenTable() {
    // Each list line expands to one initialiser, with #name giving the text, so identifier and
    // name cannot drift apart. The table is built once, on the first call.
    static const std::vector<ScreenInfo> table = {
#define FLYOUT_SCREEN(name, number, layer, view) {UIID::name, #name, ScreensDefLayer::layer, ScreenView::view},
#include "game/core/Screens.def"
#undef FLYOUT_SCREEN
    };
    return table;
}

std::string UIIDName(UIID id) {
    // UINone has no line in the table, so both directions handle it before searching.
    if (id == UIID::UINone) return "UINone";
    for (const ScreenInfo& s : ScreenTable())
        if (s.id == id) return s.name;
    return std::to_string(static_cast<int32_t>(id));
}

std::optional<UIID> UIIDFromName(const std::string& name) {
    if (name == "UINone") return UIID::UINone;
    for (const ScreenInfo& s : ScreenTable())
        if (name == s.name) return s.id;
    return std::nullopt;
}
std::string OrderLayerName(OrderLayer layer) { return NameOf(kLayers, layer); }
std::optional<OrderLayer> OrderLayerFromName(const std::string& name) { return FromName(kLayers, name); }
std::string PopAniName(PopAni ani) { return NameOf(kAnis, ani); }
std::optional<PopAni> PopAniFromName(const std::string& name) { return FromName(kAnis, name); }
