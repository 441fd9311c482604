/*
 * Maps the component kind names used in templates to their C++ types in the registry it is given.
 * Kinds with settings also get a reader that copies template fields into the component; Bg3D and
 * AudioMgr are registered without one. Lists are read by hand from the raw JSON, and entries of
 * the wrong type are dropped instead of failing the whole component.
 */
#include "game/core/CoreComponents.h"

#include <optional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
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
        // Entries that are not integers are skipped without a log line, so later ones move up: [1,
        // "x", 3] adds two values, 1 and 3. The same holds for scaleNum below.
        if (const auto* l = f.raw("changLan"); l && l->is_array())
            for (const auto& v : *l)
                if (v.is_number_integer()) t.changLan.push_back(static_cast<SupportedLanguage>(v.get<int>()));
        if (const auto* s = f.raw("scaleNum"); s && s->is_array())
            for (const auto& v : *s)
                if (v.is_number_integer()) t.scaleNum.push_back(v.get<int32_t>());
    });
    registry.Register<CanvasScreenAdapter>("CanvasScreenAdapter", [](CanvasScreenAdapter& a, const TemplateFields& f) {
        f.get("landscapeHeight", a.landscapeHeight);
        // Written as a negated comparison so that a NaN is replaced too, along with 0 and negative
        // heights.
        if (!(a.landscapeHeight > 0.0f)) {
            fx::Log::Warning("CanvasScreenAdapter: landscapeHeight must be above 0: the design's width is used");
            a.landscapeHeight = CanvasScreenAdapter::designWidth;
        }
        const auto* list = f.raw("landscape");
        // A template without the list is normal and gives no warning; only a value of the wrong
        // type does.
        if (!list) return;
        if (!list->is_array()) {
            fx::Log::Warning("CanvasScreenAdapter: landscape must be a list of places");
            return;
        }
        // Keeps "not given" apart from zero: [0.5, 1] gives a vector, while a missing key, [0.5]
        // or ["a", 1] gives no value, without a warning.
        auto vec = [](const nlohmann::json& o, const char* key) -> std::optional<fx::vec2> {
            const auto it = o.find(key);
            if (it == o.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return std::nullopt;
            return fx::vec2((*it)[0].get<float>(), (*it)[1].get<float>());
        };
        for (const auto& o : *list) {
            // The presence test has to come before the lookup, because operator[] on a const JSON
            // object must not be used with a missing key.
            if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                fx::Log::Warning("CanvasScreenAdapter: a landscape place without a path is left out");
                continue;
            }
            // The values are positional and five of them have the same type, so a swapped pair
            // would still compile. Keep them in the order of the fields they fill.
            a.landscape.push_back({o["path"].get<std::string>(), vec(o, "anchorMin"), vec(o, "anchorMax"), vec(o, "pivot"), vec(o, "sizeDelta"),
                                   vec(o, "anchoredPosition")});
        }
    });
    registry.Register<BgAdapter>("BgAdapter", [](BgAdapter& b, const TemplateFields& f) {
        f.node("canvas", b.canvas);
        std::string type;
        f.get("type", type);
        // Just this exact text changes the type; with any other, or none, the component keeps the
        // type it started with.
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
