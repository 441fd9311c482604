#pragma once
// Template kinds of the development views: "PanelDemo".
namespace fx {
class ComponentRegistry;
}

void RegisterDemoComponents(fx::ComponentRegistry& registry);
