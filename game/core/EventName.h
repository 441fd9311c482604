#pragma once
// Events of the bus. The numbers are fixed; some have no raiser and stay for their numbers.
#include <cstdint>
#include <string>

enum class EventName : int32_t {
    CLOSEUI = 0,
    OPENUI = 1,
    REFRESHLANGUAGE = 2,
    BLOCKTOUCHINPUT = 3,
    RefreshEnergy = 4,
    RefreshGold = 5,
    RefreshEnergyTime = 6,
    RefreshDragSpeed = 7,
    ShowGuide = 8,
    RefreshBtnInfo = 9,
    HideHint = 10,
    DisplaySkills = 11,
};

// The enumerator's name ("RefreshGold"); a value outside the enumeration gives its number.
std::string EventNameText(EventName e);
