#pragma once
// Asset groups: the enumerator name is the folder of the group under the asset root.
#include <string>

enum class IGameBundle : int {
    Sprites = 0,
    Interface = 1,
    Texts = 2,
    SFX = 3,
    Notes = 4,
    Cfgs = 5,
};

// The group name used in addresses ("Cfgs" for IGameBundle::Cfgs).
inline std::string BundleName(IGameBundle b) {
    switch (b) {
        case IGameBundle::Sprites: return "Sprites";
        case IGameBundle::Interface: return "Interface";
        case IGameBundle::Texts: return "Texts";
        case IGameBundle::SFX: return "SFX";
        case IGameBundle::Notes: return "Notes";
        case IGameBundle::Cfgs: return "Cfgs";
    }
    return std::to_string(static_cast<int>(b));
}
