#pragma once
// Template kinds of the framework: "IButton", "TranslateText", "CanvasScreenAdapter", "BgAdapter",
// "Bg3D", "UIMgr", "AudioMgr" and the demo view "PanelDemo". Safe to call more than once.
void RegisterCoreComponents();
