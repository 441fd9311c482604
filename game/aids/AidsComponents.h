#pragma once
// The play aids' component kinds for templates: ComboController, HintSkill, BombSkill,
// RefreshSkill.
namespace fx {
class ComponentRegistry;
}

void RegisterAidsComponents(fx::ComponentRegistry& registry);
