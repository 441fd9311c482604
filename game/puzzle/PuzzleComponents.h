#pragma once
// Registers the puzzle's component kinds with an App's template registry (again is harmless).
namespace fx {
class ComponentRegistry;
}

void RegisterPuzzleComponents(fx::ComponentRegistry& registry);
