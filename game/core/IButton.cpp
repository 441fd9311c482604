/*
 * Turns pointer events into handler calls. A click goes through sound, press animation and
 * handlers in that order; the handlers run within the click and do not wait for the animation.
 */
#include "game/core/IButton.h"

#include "engine/scene/Node.h"
#include "game/core/AudioMgr.h"

void IButton::Detach(std::vector<Handler>& list, const Handler& h) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == h) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

void IButton::AddEvent(const Handler& _OnClick) {
    // tmpProxy is empty before the first AddEvent, so there is nothing to detach then.
    if (tmpProxy) Detach(OnClick, tmpProxy);
    Attach(OnClick, _OnClick);
    tmpProxy = _OnClick;
}

void IButton::run(const std::vector<Handler>& list) {
    const std::vector<Handler> snapshot = list;  // a handler may attach or detach others
    for (const Handler& h : snapshot) h(node());
}

void IButton::OnPointerClick(const fx::PointerEvent&) {
    if (_sound && AudioMgr::Instance) AudioMgr::Instance->ButtonClickEffect();
    if (_ani) {
        press_.Kill();  // a press during the last one's animation starts again from here
        fx::Weak<IButton> self(this);
        // Grows, then returns: an originScale of 1 goes to 1.05 in 0.1 s and back in another 0.1
        // s. The weak reference lets the second half be skipped if the button is gone by then.
        press_ = fx::tw::Scale(node(), originScale + kPressGrowth, kPressStepSeconds).OnComplete([self] {
            IButton* b = self.get();
            if (!b || b->isDestroy) return;
            b->press_ = fx::tw::Scale(b->node(), b->originScale, kPressStepSeconds);
        });
    }
    run(OnClick);
}

void IButton::OnPointerEnter(const fx::PointerEvent&) { run(OnMouseEnter); }
void IButton::OnPointerExit(const fx::PointerEvent&) { run(OnMouseExit); }

void IButton::OnDestroy() {
    isDestroy = true;
    fx::tw::KillTarget(node());
}
