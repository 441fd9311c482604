/*
 * Turns screen size, anchors and node scales into canvas-unit rectangles, and settles canvas
 * drawing order and opacity. A canvas derives its scale from the screen, then its size and safe
 * rectangle from that scale; from these each RectTransform places itself inside its parent. Node
 * scales stay out of that layout and enter only in worldRect and accumulatedScale. Rectangles are
 * worked out afresh at each call; only the canvas scale is cached.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

void Canvas::onAttach(Scene& s) { s.addToRegistry<Canvas>(this); }
void Canvas::onDetach(Scene& s) { s.removeFromRegistry<Canvas>(this); }

Canvas* Canvas::Of(const Node* n) { return n ? n->getComponentInParent<Canvas>() : nullptr; }

std::vector<const Canvas*> Canvas::DrawOrder(const Scene& scene) {
    struct Entry {
        const Canvas* canvas;
        std::vector<int> path;  // sibling indices from the root down
    };
    std::vector<Entry> list;
    for (const Canvas* c : scene.registry<Canvas>()) {
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        Entry e{c, {}};
        for (const Node* n = c->node(); n; n = n->parent()) e.path.push_back(n->siblingIndex());
        std::reverse(e.path.begin(), e.path.end());
        list.push_back(std::move(e));
    }
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Paths compare index by index and a prefix sorts first: {0,2} precedes its descendant
        // {0,2,1}, which precedes {0,3}.
        return a.path < b.path;
    });
    std::vector<const Canvas*> out;
    out.reserve(list.size());
    for (const Entry& e : list) out.push_back(e.canvas);
    return out;
}

float Canvas::scaleFactor() const {
    const App* a = app();
    const vec2 screen = a ? vec2(a->screenSize()) : referenceResolution;
    // Asked for by every rectangle of every frame: the logarithms run only when an input changed.
    if (scaleKnown_ && screen == scaleScreen_ && referenceResolution == scaleReference_ && matchWidthOrHeight == scaleMatch_) return scale_;
    scaleKnown_ = true;
    scaleScreen_ = screen;
    scaleReference_ = referenceResolution;
    scaleMatch_ = matchWidthOrHeight;
    // Guards the divisions and logarithms below; a scale of 1 also keeps size() from dividing by
    // zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        scale_ = 1.0f;
    } else {
        const float lw = Log2(screen.x / referenceResolution.x);
        const float lh = Log2(screen.y / referenceResolution.y);
        // Blending logarithms gives a weighted geometric mean of the two ratios. A 1500 by 1334
        // screen against 750 by 1334 has lw 1 and lh 0, so match 0 gives 2, match 1 gives 1 and
        // match 0.5 about 1.41.
        scale_ = Pow(2.0f, lw + (lh - lw) * glm::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    }
    return scale_;
}

vec2 Canvas::size() const {
    const App* a = app();
    const vec2 screen = a ? vec2(a->screenSize()) : referenceResolution;
    return screen / scaleFactor();
}

Rect Canvas::safeRect() const {
    const App* a = app();
    const Rect whole{vec2(0.0f), size()};
    if (!a) return whole;
    const float k = scaleFactor();
    const Rect px = a->safeRect();
    return Rect{glm::max(px.min / k, whole.min), glm::min(px.max / k, whole.max)};
}

Rect RectTransform::parentRect() const {
    for (Node* p = node()->parent(); p; p = p->parent()) {
        if (auto* rt = p->getComponent<RectTransform>()) {
            if (p->getComponent<Canvas>()) break;  // a canvas root spans the canvas
            return rt->rect();
        }
        if (p->getComponent<Canvas>()) break;
    }
    const Canvas* c = Canvas::Of(node());
    if (!c) return Rect{vec2(0.0f), vec2(750.0f, 1334.0f)};
    // Decided by exact anchors alone. Elements inside a backdrop take its rect() as their parent,
    // so they anchor to the whole canvas.
    const bool backdrop = anchorMin == vec2(0.0f) && anchorMax == vec2(1.0f);
    return backdrop ? Rect{vec2(0.0f), c->size()} : c->safeRect();
}

Rect RectTransform::rect() const {
    if (node()->getComponent<Canvas>()) {
        const Canvas* c = node()->getComponent<Canvas>();
        return Rect{vec2(0.0f), c->size()};
    }
    return within(parentRect());
}

// On one axis, a parent of 0..200 with anchors and pivot at 0.5, sizeDelta 100 and position 10
// puts the pivot at 110 and gives 60..160. With anchors 0 and 1, sizeDelta adjusts the parent's
// size: -20 at position 0 gives 10..190.
Rect RectTransform::within(const Rect& pr) const {
    const vec2 ps = pr.size();
    const vec2 aMin = pr.min + ps * anchorMin;
    const vec2 aMax = pr.min + ps * anchorMax;
    const vec2 size = (aMax - aMin) + sizeDelta;
    const vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    const vec2 pivotPos = anchorRef + anchoredPosition;
    const vec2 mn = pivotPos - size * pivot;
    return Rect{mn, mn + size};
}

float RectTransform::accumulatedScale() const {
    float s = 1.0f;
    for (const Node* n = node(); n; n = n->parent()) {
        if (n->getComponent<Canvas>()) break;
        s *= n->localScale().x;
    }
    return s;
}

Rect RectTransform::worldRect() const {
    // The rectangles of this node and of its ancestors up to the canvas, each worked out once:
    // asking each its rect() would walk up to the canvas again from every level (the bars' many
    // parts are measured every frame).
    constexpr int kMost = 32;
    const RectTransform* chain[kMost];
    Rect rects[kMost];
    int depth = 0;
    const Node* n = node();
    for (const RectTransform* rt = this; n && rt && !n->getComponent<Canvas>();) {
        // A chain of exactly 32 fits; a 33rd link goes to the slower walk instead of overrunning
        // the arrays.
        if (depth == kMost) return worldRectWalking();
        chain[depth++] = rt;
        n = n->parent();
        rt = n ? n->getComponent<RectTransform>() : nullptr;
    }
    if (depth == 0) return rect();
    // Each link's parent rectangle is the next link's own (a parent with a rectangle and no canvas).
    rects[depth - 1] = chain[depth - 1]->rect();
    for (int i = depth - 1; i > 0; --i) rects[i - 1] = chain[i - 1]->within(rects[i]);
    // Scales apply about each node's pivot, innermost first.
    Rect r = rects[0];
    // The rects are unscaled, so the inner scale must come before the outer pivot moves the
    // result. For 60..160 inside 0..200 with centred pivots, an inner scale of 0.5 gives 85..135,
    // then an outer 2 gives 70..170.
    for (int i = 0; i < depth; ++i) {
        const Rect& own = rects[i];
        const vec2 pivotPos = own.min + own.size() * chain[i]->pivot;
        const float s = chain[i]->node()->localScale().x;
        r.min = pivotPos + (r.min - pivotPos) * s;
        r.max = pivotPos + (r.max - pivotPos) * s;
    }
    return r;
}

// Must give the same result as worldRect. It stores no chain, so depth has no limit, but each
// level's rect() climbs towards the canvas again.
Rect RectTransform::worldRectWalking() const {
    Rect r = rect();
    const Node* n = node();
    const RectTransform* rt = this;
    while (n && rt && !n->getComponent<Canvas>()) {
        const Rect own = rt->rect();
        const vec2 pivotPos = own.min + own.size() * rt->pivot;
        const float s = n->localScale().x;
        r.min = pivotPos + (r.min - pivotPos) * s;
        r.max = pivotPos + (r.max - pivotPos) * s;
        n = n->parent();
        rt = n ? n->getComponent<RectTransform>() : nullptr;
    }
    return r;
}

// A group on this node counts too, and the climb passes canvases up to the root: alpha 0.8 under
// two groups of 0.5 gives 0.2.
float Graphic::effectiveAlpha() const {
    float a = color.a;
    for (const Node* n = node(); n; n = n->parent())
        if (auto* g = n->getComponent<CanvasGroup>()) a *= g->alpha;
    return a;
}

}  // namespace fx
