#include "game/screens/ScreenComponents.h"

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/screens/PanelToast.h"

void RegisterScreenComponents(fx::ComponentRegistry& registry) {
    RegisterView<PanelToast>(registry, UIID::PanelToast, [](PanelToast& v, const fx::TemplateFields& f) {
        f.component("messageText", v.messageText);
        f.get("showSeconds", v.showSeconds);
    });
}
