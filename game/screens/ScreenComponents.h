#pragma once
// The template kinds of the screens folder: every Panel registers here.
namespace fx {
class ComponentRegistry;
}

void RegisterScreenComponents(fx::ComponentRegistry& registry);
