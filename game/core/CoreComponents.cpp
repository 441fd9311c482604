#include "game/core/CoreComponents.h"

#include "engine/assets/Template.h"
#include "game/core/AudioMgr.h"
#include "game/core/Bg3D.h"
#include "game/core/BgAdapter.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/IButton.h"
#include "game/core/TranslateText.h"
#include "game/core/UIMgr.h"

void RegisterCoreComponents(fx::ComponentRegistry& registry) {
    using fx::TemplateFields;
    registry.Register<IButton>("IButton", [](IButton& b, const TemplateFields& f) {
        f.get("ani", b._ani);
        f.get("sound", b._sound);
        f.get("originScale", b.originScale);
        f.get("customData", b.customData);
    });
    registry.Register<TranslateText>("TranslateText", [](TranslateText& t, const TemplateFields& f) {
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
    registry.Register<CanvasScreenAdapter>("CanvasScreenAdapter");
    registry.Register<BgAdapter>("BgAdapter", [](BgAdapter& b, const TemplateFields& f) {
        f.node("canvas", b.canvas);
        std::string type;
        f.get("type", type);
        if (type == "DragonBones") b.type = AdapterType::DragonBones;
        f.get("targetWidth", b.targetWidth);
    });
    registry.Register<Bg3D>("Bg3D");
    registry.Register<UIMgr>("UIMgr", [](UIMgr& m, const TemplateFields& f) {
        f.node("uiRoot", m.uiRoot);
        f.node("uiLoading", m.uiLoading);
    });
    registry.Register<AudioMgr>("AudioMgr");
}
