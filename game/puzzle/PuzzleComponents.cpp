/*
 * Tells the registry how to fill a Cube from a template's fields.
 */
#include "game/puzzle/PuzzleComponents.h"

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "game/puzzle/Cube.h"

void RegisterPuzzleComponents(fx::ComponentRegistry& registry) {
    registry.Register<Cube>("Cube", [](Cube& c, const fx::TemplateFields& f) {
        f.get("IsProps", c.IsProps);
        f.get("Direction", c.Direction);
        c.ColorMaterials = f.materials("ColorMaterials");
        // Without this material in the template, the cube keeps the RedMtl it had.
        if (auto m = f.material("RedMtl")) c.RedMtl = m;
    });
}
