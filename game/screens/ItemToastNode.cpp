/*
 * Plays one toast from a single Show call: text, colour and icon are set, the rise starts at once
 * and a timer later starts the fade. The end of the fade runs the callback and then destroys the
 * node. The closures hold weak handles, since the node can go before they run.
 */
#include "game/screens/ItemToastNode.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

void ItemToastNode::Show(const ToastData& data, std::function<void()> onComplete) {
    if (fx::Text* t = textLabel.get()) {
        t->color = data.isAdd ? fx::vec4(0, 1, 0, 1) : fx::vec4(1, 0, 0, 1);
        t->text = (data.isAdd ? "+" : "-") + std::to_string(data.num);
    }
    if (fx::CanvasGroup* g = canvasGroup.get()) g->alpha = 1.0f;
    // A negative goodId becomes childCount, one past the last icon, instead of wrapping to a huge
    // index.
    if (fx::Node* icons = goodLayout.get())
        if (fx::Node* icon = icons->child(static_cast<size_t>(data.goodId < 0 ? icons->childCount() : data.goodId))) icon->setActive(true);

    fx::Node* n = node();
    fx::Weak<fx::RectTransform> rt(getComponent<fx::RectTransform>());
    if (fx::RectTransform* r = rt.get()) {
        const fx::vec2 to = r->anchoredPosition + fx::vec2(0.0f, floatDistance);
        fx::tw::Vec2([rt] { return rt ? rt->anchoredPosition : fx::vec2(0.0f); },
                     [rt](fx::vec2 p) {
                         if (fx::RectTransform* x = rt.get()) x->anchoredPosition = p;
                     },
                     to, floatDuration, n)
            .SetEase(fx::Ease::OutSine)
            .SetTarget(n);
    }
    fx::Weak<fx::CanvasGroup> g = canvasGroup;
    fx::Weak<fx::Node> self(n);
    // The fade gets what is left of the rise: 1.5 - 0.8 = 0.7 seconds at the defaults.
    const float fade = floatDuration - fadeStartTime;
    app()->timers().after(
        fadeStartTime,
        [g, self, fade, onComplete] {
            fx::Node* me = self.get();
            // A toast destroyed before the timer fires ends here, and onComplete is not called.
            if (!me) return;
            fx::tw::Float([g] { return g ? g->alpha : 0.0f; },
                          [g](float a) {
                              if (fx::CanvasGroup* c = g.get()) c->alpha = a;
                          },
                          0.0f, fade, me)
                .SetEase(fx::Ease::InSine)
                .SetTarget(me)
                .OnComplete([self, onComplete] {
                    if (onComplete) onComplete();
                    if (fx::Node* m = self.get()) m->scene()->destroy(m);
                });
        },
        fx::TimeKind::Real, n);
}
