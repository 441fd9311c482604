#pragma once
// Template kinds of the screens folder: every screen and dialog by its UIID name, and the small
// view pieces they are made of.
namespace fx {
class ComponentRegistry;
}

void RegisterScreenComponents(fx::ComponentRegistry& registry);
