#pragma once
// Screen identifiers, layers and open/close animations of the UI manager. A UIID's enumerator
// name is also its view's asset name ("Interface/PanelHome.tpl"), its template component type
// and the name of its scene object.
#include <cstdint>
#include <optional>
#include <string>

enum class UIID : int32_t {
    UINone = -1,
    PanelHome = 0,
    UITips = 1,
    PanelGame = 2,
    PanelSettings = 3,
    PanelVictory = 4,
    PanelDefeat = 5,
    PanelEnergy = 6,
    PanelTheme = 7,
    PanelToast = 8,
    PanelRateBox = 9,
    PanelTips = 10,
    PanelSkills = 11,
    PanelMusic = 12,
    PanelSign = 13,
    PanelHard = 14,
    PanelConfirm = 15,
    PanelShop = 16,
    PanelRestart = 17,
    PanelTop = 18,
    PanelItemTips = 19,
    // Development view for the sandbox's --demo switch and the UI tests; the game's table has no
    // entry for it, so the game never opens it.
    PanelDemo = 100,
    // The desktop host simulator's cards (--host sim): what a phone's host would draw over the
    // game. Not in the game's table either; the simulator's card layer adds them.
    SimBanner = 101,
    SimInsert = 102,
    SimVideo = 103,
    SimRank = 104,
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

// "PanelHome" for UIID::PanelHome; a value outside the enumeration gives its number.
std::string UIIDName(UIID id);
std::optional<UIID> UIIDFromName(const std::string& name);
std::string OrderLayerName(OrderLayer layer);
std::optional<OrderLayer> OrderLayerFromName(const std::string& name);
std::string PopAniName(PopAni ani);
std::optional<PopAni> PopAniFromName(const std::string& name);
