/*
 * Plays one self-running fade on a banner item and then closes the panel. Start finds or adds a
 * CanvasGroup, hides it at alpha 0 and builds the sequence, whose completion calls CloseUI.
 * OnDestroy kills the tweens aimed at that same node.
 */
#include "game/screens/PanelHard.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

void PanelHard::Start() {
    canvas = fx::Canvas::Of(node());
    if (fx::Canvas* c = canvas.get()) canvasRect = c->getComponent<fx::RectTransform>();
    fx::RectTransform* item = itemRectTransform.get();
    if (!item) {
        fx::Log::Error("Item RectTransform未分配!");
        return;
    }
    fx::Node* n = item->node();
    fx::CanvasGroup* group = n->getComponent<fx::CanvasGroup>();
    if (!group) group = n->addComponent<fx::CanvasGroup>();
    group->alpha = 0.0f;
    // Held weakly, so a tween step after the group is gone reads 0 and writes nothing.
    fx::Weak<fx::CanvasGroup> g(group);
    auto get = [g] { return g ? g->alpha : 0.0f; };
    auto set = [g](float a) {
        if (fx::CanvasGroup* c = g.get()) c->alpha = a;
    };
    _seq = fx::tw::Sequence(app()->tweens());
    _seq.SetTarget(n).SetLink(n);
    _seq.AppendInterval(0.2f)
        .Append(fx::tw::Float(get, set, 1.0f, popInTime, n).SetEase(popInEase))
        .AppendInterval(stayTime)
        .Append(fx::tw::Float(get, set, 0.0f, popOutTime, n).SetEase(popOutEase))
        .OnComplete([this] { CloseUI(); });
}

void PanelHard::OnDestroy() {
    if (fx::RectTransform* item = itemRectTransform.get()) fx::tw::KillTarget(item->node());
}
