/*
 * Rebuilds a node tree by hand: CopyUiNode checks the source and opens a scene batch, then Copy
 * creates one node, transfers the supported components field by field and calls itself for the
 * children. A field added to one of these components must be added here too, or copies will lack
 * it.
 */
#include "game/screens/UiCopy.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UI.h"

namespace {

void CopyImage(const fx::Image& from, fx::Image& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.sprite = from.sprite;
    to.type = from.type;
    to.fillMethod = from.fillMethod;
    to.fillAmount = from.fillAmount;
    to.cornerRadius = from.cornerRadius;
    to.preserveAspect = from.preserveAspect;
    // A named sprite is also set through setSprite, with its atlas address; an image without a
    // name has just the sprite field copied above.
    if (!from.spriteName().empty()) to.setSprite(from.spriteName(), from.atlasAddress());
}

// The new node goes into the source's scene. The parent must not lie inside the source: the child
// count is read live, so the copy could meet itself among the children.
fx::Node* Copy(const fx::Node* s, fx::Node* parent) {
    fx::Node* n = s->scene()->createNode(s->name, parent);
    n->layer = s->layer;
    n->setLocalPosition(s->localPosition());
    n->setLocalRotation(s->localRotation());
    n->setLocalScale(s->localScale());
    if (const auto* r = s->getComponent<fx::RectTransform>()) {
        auto* c = n->addComponent<fx::RectTransform>();
        c->anchorMin = r->anchorMin;
        c->anchorMax = r->anchorMax;
        c->pivot = r->pivot;
        c->sizeDelta = r->sizeDelta;
        c->anchoredPosition = r->anchoredPosition;
    }
    if (const auto* i = s->getComponent<fx::Image>()) CopyImage(*i, *n->addComponent<fx::Image>());
    if (const auto* t = s->getComponent<fx::Text>()) {
        auto* c = n->addComponent<fx::Text>();
        c->color = t->color;
        c->raycastTarget = t->raycastTarget;
        c->text = t->text;
        c->fontSize = t->fontSize;
        c->alignment = t->alignment;
        c->richText = t->richText;
        c->outlineColor = t->outlineColor;
        c->outlineWidth = t->outlineWidth;
        c->underlayColor = t->underlayColor;
        c->underlayOffset = t->underlayOffset;
    }
    if (const auto* g = s->getComponent<fx::CanvasGroup>()) {
        auto* c = n->addComponent<fx::CanvasGroup>();
        c->alpha = g->alpha;
        c->interactable = g->interactable;
        c->blocksRaycasts = g->blocksRaycasts;
    }
    for (size_t i = 0; i < s->childCount(); ++i) Copy(s->child(i), n);
    // Done last, once components and children are in place. The copy of a hidden item is therefore
    // hidden too, and the caller has to activate it.
    if (!s->activeSelf()) n->setActive(false);
    return n;
}

}  // namespace

fx::Node* CopyUiNode(const fx::Node* source, fx::Node* parent) {
    if (!source || !source->scene()) return nullptr;
    fx::Scene& scene = *source->scene();
    // One batch spans the whole recursion; a return added between begin and end would leave it
    // open.
    scene.beginBatch();
    fx::Node* n = Copy(source, parent);
    scene.endBatch();
    return n;
}
