/*
 * Tells a component registry how to fill the engine's components from a template's JSON fields.
 * Each Register call pairs the type name used in templates with a function that receives the
 * component and a TemplateFields reader. The reader changes a value when the key is present and of
 * the right kind, so the component's own defaults stand for whatever a template leaves out. Call
 * RegisterEngineComponents on a registry before templates are instantiated with it, since unknown
 * types are skipped there.
 */
#include "engine/audio/Audio.h"
#include "engine/assets/Template.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/UI.h"
#include "engine/ui/Widgets.h"

namespace fx {

namespace {
// The match is exact, including case. An unknown name returns the fallback.
TextAlign ParseAlign(const std::string& s, TextAlign fallback) {
    // The position in this list becomes the enum value, so "Center" gives 4. The order must stay
    // in step with TextAlign, and the loop's 9 with the length of the list.
    static const char* names[] = {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) return static_cast<TextAlign>(i);
    return fallback;
}
}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterWidgetComponents(registry);
    registry.Register<Camera>("Camera", [](Camera& c, const TemplateFields& f) {
        f.get("fieldOfView", c.fieldOfView);
        f.get("nearClip", c.nearClip);
        f.get("farClip", c.farClip);
        f.get("isMain", c.isMain);
        // Colours go through getColor, which also takes "#RRGGBB" text and gives three-number
        // lists an alpha of 1.
        f.getColor("backgroundTop", c.backgroundTop);
        f.getColor("backgroundBottom", c.backgroundBottom);
    });
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const TemplateFields& f) {
        // The current values are loaded first because both setters run in any case; a missing key
        // then writes back what was there.
        vec3 center = c.center(), size = c.size();
        f.get("center", center);
        f.get("size", size);
        c.setCenter(center);
        c.setSize(size);
    });
    registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const TemplateFields& f) {
        f.get("mesh", r.mesh);
        // A name that the template's materials do not hold gives null, and the renderer keeps the
        // material it had. Renderers naming the same entry share one Material object, so a change
        // to it shows on all of them.
        if (auto m = f.material("material")) r.sharedMaterial = m;
        f.get("renderingLayerMask", r.renderingLayerMask);
        // Unlike the other fields, the extents are written even when the key is absent, as half of
        // this unit size. A boundsSize of [2, 4, 6] gives extents of 1, 2 and 3.
        vec3 size(1.0f);
        f.get("boundsSize", size);
        r.localBounds.extents = size * 0.5f;
    });
    registry.Register<TrailRenderer>("TrailRenderer", [](TrailRenderer& t, const TemplateFields& f) {
        f.get("time", t.time);
        f.get("width", t.width);
        f.getColor("color", t.color);
    });
    registry.Register<ParticleBurst>("ParticleBurst", [](ParticleBurst& p, const TemplateFields& f) {
        f.get("count", p.count);
        f.get("speed", p.speed);
        f.get("lifetime", p.lifetime);
        f.get("size", p.size);
        f.get("gravity", p.gravity);
        f.get("playOnStart", p.playOnStart);
        f.get("destroyWhenDone", p.destroyWhenDone);
        if (const auto* cs = f.raw("colors"); cs && cs->is_array()) {
            // A list replaces the default colours instead of adding to them. Entries that do not
            // parse are left out, so a list without a valid colour leaves `colors` empty; a
            // missing key keeps the defaults.
            p.colors.clear();
            for (const auto& c : *cs) {
                vec4 v;
                if (ParseColor(c, v)) p.colors.push_back(v);
            }
        }
    });
    registry.Register<AudioSource>("AudioSource", [](AudioSource& a, const TemplateFields& f) {
        f.get("loop", a.loop);
        f.get("volume", a.volume);
        f.get("playOnAwake", a.playOnAwake);
    });
    registry.Register<RectTransform>("RectTransform", [](RectTransform& r, const TemplateFields& f) {
        f.get("anchorMin", r.anchorMin);
        f.get("anchorMax", r.anchorMax);
        f.get("pivot", r.pivot);
        f.get("sizeDelta", r.sizeDelta);
        f.get("anchoredPosition", r.anchoredPosition);
    });
    registry.Register<Canvas>("Canvas", [](Canvas& c, const TemplateFields& f) {
        f.get("sortingOrder", c.sortingOrder);
        f.get("referenceResolution", c.referenceResolution);
        f.get("matchWidthOrHeight", c.matchWidthOrHeight);
    });
    registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateFields& f) {
        f.get("alpha", g.alpha);
        f.get("interactable", g.interactable);
        f.get("blocksRaycasts", g.blocksRaycasts);
    });
    registry.Register<Image>("Image", [](Image& i, const TemplateFields& f) {
        f.getColor("color", i.color);
        f.get("raycastTarget", i.raycastTarget);
        std::string sprite, atlas;
        f.get("sprite", sprite);
        f.get("atlas", atlas);
        // An atlas without a sprite name has no effect.
        if (!sprite.empty()) i.setSprite(sprite, atlas);
        f.get("fillAmount", i.fillAmount);
        f.get("cornerRadius", i.cornerRadius);
        f.get("preserveAspect", i.preserveAspect);
        std::string type;
        f.get("imageType", type);
        // Names outside these comparisons leave the type as it was. The fill methods below are
        // matched in one spelling only.
        if (type == "Sliced" || type == "sliced") i.type = ImageType::Sliced;
        if (type == "Filled" || type == "filled") i.type = ImageType::Filled;
        std::string method;
        f.get("fillMethod", method);
        if (method == "Vertical") i.fillMethod = FillMethod::Vertical;
        if (method == "Radial360") i.fillMethod = FillMethod::Radial360;
    });
    registry.Register<Text>("Text", [](Text& t, const TemplateFields& f) {
        f.get("text", t.text);
        f.getColor("color", t.color);
        f.get("fontSize", t.fontSize);
        f.get("richText", t.richText);
        f.get("raycastTarget", t.raycastTarget);
        f.getColor("outlineColor", t.outlineColor);
        f.get("outlineWidth", t.outlineWidth);
        f.getColor("underlayColor", t.underlayColor);
        f.get("underlayOffset", t.underlayOffset);
        std::string a;
        f.get("alignment", a);
        // The current alignment is the fallback, so a missing or misspelt name changes nothing.
        t.alignment = ParseAlign(a, t.alignment);
    });
    registry.Register<TextFit>("TextFit", [](TextFit& t, const TemplateFields& f) { f.get("minFontSize", t.minFontSize); });
}

}  // namespace fx
