/*
 * Plays queued messages one at a time on items copied from a template. Init and RefreshView put
 * texts in the queue, and ShowNext takes the front one if nothing is playing. isCanPlay is the
 * lock: it drops when a message starts, and the end of the tween raises it and calls ShowNext
 * again, which keeps the queue moving.
 */
#include "game/screens/PanelTips.h"

#include "engine/app/App.h"
#include "game/platform/HostBridge.h"
#include "game/screens/UiCopy.h"

void PanelTips::Init(const UIParams& list) {
    queue.clear();
    if (auto text = UIParamText(list, 0)) queue.push_back(*text);
    // The first child is only a pattern until TakeItem hands it out, so it must not show before
    // then.
    if (fx::Node* p = tipsParent.get(); p && p->child(0)) p->child(0)->setActive(false);
    aniEndV3 = {0.0f, 100.0f, 0.0f};
}

void PanelTips::RefreshView(UIID, UIID, const Action&, const UIParams& list) {
    if (auto text = UIParamText(list, 0)) queue.push_back(*text);
    // While a message plays this returns at once, and the new text waits for the running tween to
    // end.
    ShowNext();
}

void PanelTips::Start() { ShowNext(); }

fx::Node* PanelTips::TakeItem() {
    fx::Node* p = tipsParent.get();
    if (!p || !p->child(0)) return nullptr;
    // Prefers an inactive item and copies the template only when all are in use.
    for (size_t i = 0; i < p->childCount(); ++i)
        if (!p->child(i)->activeSelf()) return p->child(i);
    return CopyUiNode(p->child(0), p);
}

void PanelTips::ShowNext() {
    if (!isCanPlay || queue.empty()) return;
    fx::Node* item = TakeItem();
    // Checked before the lock is taken and the queue popped; otherwise the message would be lost
    // and the lock never released.
    if (!item) return;
    isCanPlay = false;
    const std::string message = queue.front();
    queue.pop_front();
    ++shown;

    // A reused item still stands where its last run ended, 100 units up, so old tweens are stopped
    // and its position reset first.
    fx::tw::KillTarget(item);
    item->setLocalPosition({0, 0, 0});
    if (auto* r = item->getComponent<fx::RectTransform>()) r->anchoredPosition = {0, 0};
    if (fx::Node* label = item->child(0))
        if (auto* t = label->getComponent<fx::Text>()) t->text = message;
    item->setActive(true);
    // Length is counted in UTF-16 units: 13 gets the 60 high background, 14 the 80 high one.
    if (fx::RectTransform* bg = bgItem.get()) bg->sizeDelta = Utf16Length(message) < 14 ? h60 : h80;

    fx::CanvasGroup* group = item->getComponent<fx::CanvasGroup>();
    if (!group) group = item->addComponent<fx::CanvasGroup>();
    group->alpha = 0.0f;
    fx::Weak<fx::CanvasGroup> g(group);
    auto get = [g] { return g ? g->alpha : 0.0f; };
    auto set = [g](float a) {
        if (fx::CanvasGroup* c = g.get()) c->alpha = a;
    };
    fx::Weak<fx::RectTransform> rt(item->getComponent<fx::RectTransform>());
    auto getPos = [rt] { return rt ? rt->anchoredPosition : fx::vec2(0.0f); };
    auto setPos = [rt](fx::vec2 p) {
        if (fx::RectTransform* r = rt.get()) r->anchoredPosition = p;
    };
    fx::Weak<fx::Node> it(item);
    fx::Weak<PanelTips> self(this);
    auto seq = fx::tw::Sequence(app()->tweens());
    seq.SetTarget(item).SetLink(item).SetUpdate(fx::TimeKind::Real);
    seq.Append(fx::tw::Float(get, set, 1.0f, 0.5f, item))
        .Append(fx::tw::Vec2(getPos, setPos, fx::vec2(aniEndV3), 1.0f, item).SetEase(fx::Ease::InOutQuad))
        .AppendInterval(1.0f)
        .Append(fx::tw::Float(get, set, 0.0f, 0.5f, item))
        .OnComplete([it, self] {
            // Hidden before ShowNext runs, so that TakeItem can hand out this same item again.
            if (fx::Node* n = it.get()) n->setActive(false);
            if (PanelTips* v = self.get()) {
                v->isCanPlay = true;
                v->ShowNext();
            }
        });
}
