#pragma once
// Template kinds of the framework: "IButton", "TranslateText", "CanvasScreenAdapter", "BgAdapter",
// "Bg3D", "UIMgr" and "AudioMgr". Screens are registered by their own folders.
namespace fx {
class ComponentRegistry;
}

void RegisterCoreComponents(fx::ComponentRegistry& registry);
