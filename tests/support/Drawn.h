#pragma once
// What the interface draws in the current frame, read the way the renderer walks it: active
// canvases in drawing order, active nodes, enabled images with a sprite and texts with content,
// each with its rectangle in screen pixels, its opacity and its canvas's sorting order. The one
// place the screen tests ask "what does the player see", so that it can read the frame's draw
// data instead once the engine builds it.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"

namespace fxtest {

struct Drawn {
    const fx::Node* node = nullptr;
    const fx::Canvas* canvas = nullptr;
    fx::Rect rect;  // screen pixels, y up
    float alpha = 1.0f;
    int order = 0;       // the canvas's sorting order
    std::string sprite;  // images
    std::string text;    // texts
    bool isText = false;
};

namespace detail {
inline void Walk(const fx::Node* n, const fx::Canvas* canvas, std::vector<Drawn>& out) {
    if (!n->activeSelf()) return;
    if (n != canvas->node() && n->getComponent<fx::Canvas>()) return;  // drawn in its own turn
    if (const auto* rt = n->getComponent<fx::RectTransform>()) {
        const fx::Rect wr = rt->worldRect();
        const float s = canvas->scaleFactor();
        for (const auto& c : n->components()) {
            if (!c->enabled()) continue;
            Drawn d{n, canvas, fx::Rect{wr.min * s, wr.max * s}, 1.0f, canvas->sortingOrder, {}, {}, false};
            if (const auto* img = dynamic_cast<const fx::Image*>(c.get())) {
                if (img->spritePending() || img->effectiveAlpha() <= 0.0f) continue;
                d.sprite = img->spriteName();
                d.alpha = img->effectiveAlpha();
                out.push_back(d);
            } else if (const auto* txt = dynamic_cast<const fx::Text*>(c.get())) {
                if (txt->text.empty() || txt->effectiveAlpha() <= 0.0f) continue;
                d.text = txt->text;
                d.alpha = txt->effectiveAlpha();
                d.isText = true;
                out.push_back(d);
            }
        }
    }
    for (size_t i = 0; i < n->childCount(); ++i) Walk(n->child(i), canvas, out);
}
}  // namespace detail

// Everything drawn, back to front.
inline std::vector<Drawn> DrawnUi(const fx::Scene& scene) {
    std::vector<Drawn> out;
    for (const fx::Canvas* c : fx::Canvas::DrawOrder(scene)) detail::Walk(c->node(), c, out);
    return out;
}

// The drawn images of one sprite.
inline std::vector<Drawn> DrawnSprites(const fx::Scene& scene, const std::string& sprite) {
    std::vector<Drawn> out;
    for (const Drawn& d : DrawnUi(scene))
        if (!d.isText && d.sprite == sprite) out.push_back(d);
    return out;
}

// The drawn texts that read exactly `text`.
inline std::vector<Drawn> DrawnTexts(const fx::Scene& scene, const std::string& text) {
    std::vector<Drawn> out;
    for (const Drawn& d : DrawnUi(scene))
        if (d.isText && d.text == text) out.push_back(d);
    return out;
}

// Drawn under `root` (a view's node): what one screen shows.
inline std::vector<Drawn> DrawnUnder(const fx::Scene& scene, const fx::Node* root) {
    std::vector<Drawn> out;
    for (const Drawn& d : DrawnUi(scene))
        for (const fx::Node* p = d.node; p; p = p->parent())
            if (p == root) {
                out.push_back(d);
                break;
            }
    return out;
}

inline bool Overlaps(const fx::Rect& a, const fx::Rect& b, float tolerance = 0.5f) {
    return a.min.x < b.max.x - tolerance && b.min.x < a.max.x - tolerance && a.min.y < b.max.y - tolerance &&
           b.min.y < a.max.y - tolerance;
}

}  // namespace fxtest
