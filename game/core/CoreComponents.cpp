#include "game/core/CoreComponents.h"

#include "engine/assets/Template.h"
#include "game/core/AudioMgr.h"
#include "game/core/Bg3D.h"
#include "game/core/BgAdapter.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/IButton.h"
#include "game/core/PanelDemo.h"
#include "game/core/TranslateText.h"
#include "game/core/UIMgr.h"

void RegisterCoreComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    using fx::ComponentRegistry;
    using fx::TemplateFields;
    ComponentRegistry::Register<IButton>("IButton", [](IButton& b, const TemplateFields& f) {
        f.get("ani", b._ani);
        f.get("sound", b._sound);
        f.get("originScale", b.originScale);
        f.get("customData", b.customData);
    });
    ComponentRegistry::Register<TranslateText>("TranslateText", [](TranslateText& t, const TemplateFields& f) {
        f.get("stringID", t.stringID);
        f.get("changeScale", t.changeScale);
        f.get("refreshContentSize", t.refreshContentSize);
        if (const auto* l = f.raw("changLan"); l && l->is_array())
            for (const auto& v : *l)
                if (v.is_number_integer()) t.changLan.push_back(static_cast<SupportedLanguage>(v.get<int>()));
        if (const auto* s = f.raw("scaleNum"); s && s->is_array())
            for (const auto& v : *s)
                if (v.is_number_integer()) t.scaleNum.push_back(v.get<int32_t>());
    });
    ComponentRegistry::Register<CanvasScreenAdapter>("CanvasScreenAdapter");
    ComponentRegistry::Register<BgAdapter>("BgAdapter", [](BgAdapter& b, const TemplateFields& f) {
        f.node("canvas", b.canvas);
        std::string type;
        f.get("type", type);
        if (type == "DragonBones") b.type = AdapterType::DragonBones;
        f.get("targetWidth", b.targetWidth);
    });
    ComponentRegistry::Register<Bg3D>("Bg3D");
    ComponentRegistry::Register<UIMgr>("UIMgr", [](UIMgr& m, const TemplateFields& f) {
        f.node("uiRoot", m.uiRoot);
        f.node("uiLoading", m.uiLoading);
    });
    ComponentRegistry::Register<AudioMgr>("AudioMgr");
    RegisterView<PanelDemo>(UIID::PanelDemo, [](PanelDemo& v, const TemplateFields& f) {
        f.component("titleText", v.titleText);
        f.component("messageText", v.messageText);
        f.component("btnOk", v.btnOk);
        f.component("levelInput", v.levelInput);
        f.component("speedSlider", v.speedSlider);
    });
}
