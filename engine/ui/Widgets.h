#pragma once
// Interactive widgets of the UI layer and their template kinds.
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace fx {
class ComponentRegistry;
// Template kinds "InputField" and "Slider"; called with the other engine kinds.
void RegisterWidgetComponents(ComponentRegistry& registry);
}  // namespace fx
