#include "game/demo/DemoComponents.h"

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/demo/PanelDemo.h"

void RegisterDemoComponents(fx::ComponentRegistry& registry) {
    RegisterView<PanelDemo>(registry, UIID::PanelDemo, [](PanelDemo& v, const fx::TemplateFields& f) {
        f.component("titleText", v.titleText);
        f.component("messageText", v.messageText);
        f.component("btnOk", v.btnOk);
        f.component("levelInput", v.levelInput);
        f.component("speedSlider", v.speedSlider);
    });
}
