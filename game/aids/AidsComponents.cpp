/*
 * Ties four component names used in templates to their C++ types, three of them with a function
 * that copies template fields into the component. HintSkill takes no fields from a template.
 */
#include "game/aids/AidsComponents.h"

#include "engine/assets/Template.h"
#include "game/aids/BombSkill.h"
#include "game/aids/ComboController.h"
#include "game/aids/HintSkill.h"
#include "game/aids/RefreshSkill.h"

void RegisterAidsComponents(fx::ComponentRegistry& registry) {
    registry.Register<ComboController>("ComboController", [](ComboController& c, const fx::TemplateFields& f) {
        f.component("text", c.text);
        f.component("combosLbl", c.combosLbl);
        f.get("particleDepth", c.particleDepth);
        // Read by hand from the raw JSON: a value that is not an array adds nothing, and entries
        // that are not strings are skipped, so ["a", 3, "b"] appends two paths.
        if (const auto* list = f.raw("particle3D"); list && list->is_array())
            for (const auto& p : *list)
                if (p.is_string()) c.particlePaths.push_back(p.get<std::string>());
    });
    registry.Register<HintSkill>("HintSkill");
    registry.Register<BombSkill>("BombSkill", [](BombSkill& b, const fx::TemplateFields& f) {
        f.get("bombCount", b.bombCount);
        f.get("explodeDelay", b.explodeDelay);
        f.get("scaleDuration", b.scaleDuration);
    });
    registry.Register<RefreshSkill>("RefreshSkill", [](RefreshSkill& r, const fx::TemplateFields& f) {
        f.node("refreshingUI", r.refreshingUI);
        f.get("maxAttempts", r.maxAttempts);
    });
}
