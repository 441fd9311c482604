#pragma once
// A canvas rectangle in its plain form: every level's rectangle asked for again on the way up to
// the canvas. RectTransform::worldRect works each level out once and must give these bits.
#include "engine/scene/Node.h"
#include "engine/ui/UI.h"

namespace fxtest {

inline fx::Rect WorldRectLiteral(const fx::RectTransform& self) {
    fx::Rect r = self.rect();
    const fx::Node* n = self.node();
    const fx::RectTransform* rt = &self;
    while (n && rt && !n->getComponent<fx::Canvas>()) {
        const fx::Rect own = rt->rect();
        const fx::vec2 pivotPos = own.min + own.size() * rt->pivot;
        const float s = n->localScale().x;
        r.min = pivotPos + (r.min - pivotPos) * s;
        r.max = pivotPos + (r.max - pivotPos) * s;
        n = n->parent();
        rt = n ? n->getComponent<fx::RectTransform>() : nullptr;
    }
    return r;
}

}  // namespace fxtest
