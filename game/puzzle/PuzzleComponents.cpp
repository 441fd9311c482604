#include "game/puzzle/PuzzleComponents.h"

#include "engine/assets/Template.h"
#include "game/puzzle/Cube.h"

void RegisterPuzzleComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    fx::ComponentRegistry::Register<Cube>("Cube", [](Cube& c, const fx::TemplateFields& f) {
        f.get("IsProps", c.IsProps);
        f.get("Direction", c.Direction);
        c.ColorMaterials = f.materials("ColorMaterials");
        if (auto m = f.material("RedMtl")) c.RedMtl = m;
    });
}
