#pragma once
// Screen identifiers, layers and open/close animations of the UI manager. A UIID's enumerator
// name is also its view's asset name ("Interface/PanelHome.tpl"), its template component type
// and the name of its scene object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The numbers are fixed; the list itself is game/core/Screens.def.
enum class UIID : int32_t {
    UINone = -1,
#define FLYOUT_SCREEN(name, number, layer, view) name = number,
#include "game/core/Screens.def"
#undef FLYOUT_SCREEN
};

// Base sorting order of each layer.
enum class OrderLayer : int32_t {
    Main = 10,
    special = 50,
    pop = 100,
    top = 200,
    pop2 = 300,
    tip = 400,
    guide = 900,
    touch = 1000,
    Log = 2000,
};

enum class PopAni : int32_t {
    NONE = 0,
    POP_UP = 1,
    SLICE_UP = 2,
};

// Where a screen's view comes from (see Screens.def).
enum class ScreenView { Screen, Card, Demo, None };

// One line of Screens.def: every UIID but UINone, in the list's order.
struct ScreenInfo {
    UIID id;
    const char* name;
    std::optional<OrderLayer> layer;  // none: not in the game's table
    ScreenView view;
};
const std::vector<ScreenInfo>& ScreenTable();

// "PanelHome" for UIID::PanelHome; a value outside the enumeration gives its number.
std::string UIIDName(UIID id);
std::optional<UIID> UIIDFromName(const std::string& name);
std::string OrderLayerName(OrderLayer layer);
std::optional<OrderLayer> OrderLayerFromName(const std::string& name);
std::string PopAniName(PopAni ani);
std::optional<PopAni> PopAniFromName(const std::string& name);
