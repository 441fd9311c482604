/*
 * Registers the demo views by expanding Screens.def, so this function needs no edit when a view of
 * kind Demo is added there. Such a view needs its own Bind function above, which ties template
 * field names to the view's members.
 */
#include "game/demo/DemoComponents.h"

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/demo/PanelDemo.h"

namespace {

// The fields of each development view of Screens.def (its view kind Demo).
void BindPanelDemo(PanelDemo& v, const fx::TemplateFields& f) {
    f.component("titleText", v.titleText);
    f.component("messageText", v.messageText);
    f.component("btnOk", v.btnOk);
    f.component("levelInput", v.levelInput);
    f.component("speedSlider", v.speedSlider);
}

}  // namespace

void RegisterDemoComponents(fx::ComponentRegistry& registry) {
// The entry's last argument is pasted into a macro name: PanelDemo with Demo becomes
// RegisterView<PanelDemo>(registry, UIID::PanelDemo, BindPanelDemo), while Screen, Card and None
// expand to nothing.
#define FLYOUT_SCREEN(name, number, layer, view) FLYOUT_REGISTER_##view(name)
#define FLYOUT_REGISTER_Demo(name) RegisterView<name>(registry, UIID::name, Bind##name);
#define FLYOUT_REGISTER_Screen(name)
#define FLYOUT_REGISTER_Card(name)
#define FLYOUT_REGISTER_None(name)
#include "game/core/Screens.def"
#undef FLYOUT_REGISTER_None
#undef FLYOUT_REGISTER_Card
#undef FLYOUT_REGISTER_Screen
#undef FLYOUT_REGISTER_Demo
#undef FLYOUT_SCREEN
}
