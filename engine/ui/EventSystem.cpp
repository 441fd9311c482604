/*
 * Turns the frame's mouse and touch input into enter, exit, down, up, click, drag and selection
 * calls on interface components. An input hook on the App runs process(), which lists the raycast
 * targets in draw order, takes the topmost one under each pointer and climbs its parents to a
 * handler. Hover, press and last position are kept per pointer id between frames, with weak
 * references because handlers may destroy components. Raycast queries use the same kind of list,
 * rebuilt per query unless holdPicture(true) is in force.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

namespace {

bool BlocksRaycasts(const Node* n) {
    if (const auto* g = n->getComponent<CanvasGroup>()) return g->blocksRaycasts;
    return true;
}

using Drawn = EventSystem::Drawn;

// Adds a node before its children, so later entries lie on top. A CanvasGroup that does not block
// raycasts, or an inactive node, cuts off its whole subtree.
void Collect(Node* n, const Canvas* canvas, float scale, std::vector<Drawn>& out) {
    if (!n->activeSelf()) return;
    if (n != canvas->node() && n->getComponent<Canvas>()) return;  // listed in its own order
    if (!BlocksRaycasts(n)) return;
    if (const auto* rt = n->getComponent<RectTransform>()) {
        for (const auto& c : n->components()) {
            if (!c->enabled()) continue;
            if (auto* g = ComponentAs<Graphic>(c.get()); g && g->raycastTarget) out.push_back({g, rt, scale, false, Rect{}});
        }
    }
    for (size_t i = 0; i < n->childCount(); ++i) Collect(n->child(i), canvas, scale, out);
}

void DrawList(const Scene& scene, std::vector<Drawn>& out) {
    out.clear();
    for (const Canvas* c : Canvas::DrawOrder(scene)) {
        bool blocked = false;
        // Collect starts at the canvas node, so groups above a nested canvas must be checked here
        // or they would not affect it.
        for (const Node* p = c->node()->parent(); p && !blocked; p = p->parent()) blocked = !BlocksRaycasts(p);
        const float k = c->scaleFactor();
        if (!blocked && k > 0.0f) Collect(c->node(), c, k, out);
    }
}

Graphic* Top(const std::vector<Drawn>& list, const vec2& screen) {
    // Searches from the end, because the last one drawn is on top.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].rect().contains(screen)) return list[i].graphic;
    return nullptr;
}

bool Interactable(const Node* n) {
    for (; n; n = n->parent())
        if (const auto* g = n->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

IPointerHandler* H(const Weak<Component>& w) { return w ? dynamic_cast<IPointerHandler*>(w.get()) : nullptr; }

}  // namespace

const Rect& EventSystem::Drawn::rect() const {
    // Measured on first use and kept with the entry, so graphics the search never reaches cost
    // nothing. With scale 2, a corner at (10, 20) lands at (20, 40) on the screen.
    if (!measured) {
        const Rect w = rt->worldRect();
        screen = Rect{w.min * scale, w.max * scale};
        measured = true;
    }
    return screen;
}

const std::vector<EventSystem::Drawn>& EventSystem::picture() const {
    if (!hold_ || !pictureValid_) {
        DrawList(app_.scene(), picture_);
        // Without a hold the list stays invalid and the next call refills the same vector, so a
        // returned reference must not be kept across calls.
        pictureValid_ = hold_;
    }
    return picture_;
}

void EventSystem::holdPicture(bool on) {
    hold_ = on;
    pictureValid_ = false;
}

EventSystem::EventSystem(App& app) : app_(app) {
    hookId_ = app_.addInputHook([this](App&) { process(); });
    app_.input().pointerOverUI = [this](int id) { return IsPointerOverUI(id); };
}

EventSystem::~EventSystem() {
    // Both callbacks capture `this` and must be gone before the object is.
    app_.removeInputHook(hookId_);
    app_.input().pointerOverUI = nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(const vec2& screen) const {
    std::vector<Graphic*> hits;
    const auto& list = picture();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].rect().contains(screen)) hits.push_back(list[i].graphic);
    return hits;
}

Graphic* EventSystem::RaycastTop(const vec2& screen) const { return Top(picture(), screen); }

Component* EventSystem::HandlerFor(Node* n) {
    for (; n; n = n->parent()) {
        if (!n->activeInHierarchy()) continue;
        for (const auto& c : n->components())
            if (c->enabled() && !c->destroyPending() && dynamic_cast<IPointerHandler*>(c.get())) return c.get();
    }
    return nullptr;
}

EventSystem::Hit EventSystem::hitFor(Graphic* top) const {
    Hit h;
    h.graphic = top;
    if (!h.graphic) return h;
    // The graphic stays in the hit even when a group is not interactable: no handler is called,
    // yet it still covers what lies behind it.
    Component* handler = HandlerFor(h.graphic->node());
    if (handler && Interactable(h.graphic->node())) h.handler = handler;
    return h;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (!enabled) return false;
    const Input& in = app_.input();
    if (pointerId == Input::kMousePointer) return in.mousePresent && RaycastTop(in.mousePosition) != nullptr;
    for (const Touch& t : in.touches)
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    return false;
}

Component* EventSystem::hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.hover.get();
}

Component* EventSystem::pressed(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

void EventSystem::SetSelected(Component* c) {
    if (selected_.get() == c) return;
    Weak<Component> old = selected_;
    // Stored before the callbacks, so a handler that asks for the selection sees the new one.
    selected_ = c;
    if (auto* s = old ? dynamic_cast<ISelectHandler*>(old.get()) : nullptr) s->OnDeselect();
    if (auto* s = c ? dynamic_cast<ISelectHandler*>(c) : nullptr) s->OnSelect();
}

void EventSystem::move(int id, Pointer& p, const Hit& hit, const vec2& pos) {
    const PointerEvent e{id, pos, pos - p.position};
    if (p.hover.get() == hit.handler) return;
    Weak<Component> old = p.hover;
    p.hover = hit.handler;
    if (auto* h = H(old)) h->OnPointerExit(e);
    if (auto* h = H(p.hover)) h->OnPointerEnter(e);
}

void EventSystem::down(Pointer& p, const Hit& hit, const PointerEvent& e) {
    p.press = hit.handler;
    // Pressing empty space or a handler that cannot be selected clears the selection.
    SetSelected(hit.handler && dynamic_cast<ISelectHandler*>(hit.handler) ? hit.handler : nullptr);
    if (auto* h = H(p.press)) h->OnPointerDown(e);
}

void EventSystem::up(Pointer& p, const Hit& hit, const PointerEvent& e, bool click) {
    Weak<Component> pressed = p.press;
    // Cleared first, so a query from OnPointerUp no longer reports a press.
    p.press.reset();
    if (auto* h = H(pressed)) {
        h->OnPointerUp(e);
        // A click needs press and release on the same handler. The weak reference is looked up
        // again because OnPointerUp may have destroyed the component.
        if (click && hit.handler == pressed.get()) {
            if (auto* again = H(pressed)) again->OnPointerClick(e);
        }
    }
}

void EventSystem::leave(Pointer& p, const PointerEvent& e) {
    // The empty hit and `false` release the press without a click.
    if (p.press) up(p, Hit{}, e, false);
    Weak<Component> old = p.hover;
    p.hover.reset();
    if (auto* h = H(old)) h->OnPointerExit(e);
}

void EventSystem::process() {
    if (!enabled) {
        // Switching the system off ends open presses and hovers, so handlers are not left in a
        // pressed state.
        for (auto& [id, p] : pointers_) leave(p, PointerEvent{id, p.position, vec2(0.0f)});
        pointers_.clear();
        return;
    }
    const Input& in = app_.input();
    for (auto& [id, p] : pointers_) p.seen = false;
    // Copied, because a query from a handler refills picture_ while this loop still reads the
    // list.
    const std::vector<Drawn> list = picture();  // one picture of the interface for all pointers
    // Handlers may change the interface: what they ask while being told looks at it afresh.
    const bool held = hold_;
    holdPicture(false);
    std::vector<int> finished;

    if (in.mousePresent) {
        const bool fresh = !pointers_.count(Input::kMousePointer);
        Pointer& p = pointers_[Input::kMousePointer];
        // A new mouse pointer starts at its current position, so its first delta is zero.
        if (fresh) p.position = in.mousePosition;
        p.seen = true;
        const vec2 pos = in.mousePosition;
        const PointerEvent e{Input::kMousePointer, pos, pos - p.position};
        const Hit hit = hitFor(Top(list, pos));
        move(Input::kMousePointer, p, hit, pos);
        if (in.mouseDown[0]) down(p, hit, e);
        // Drags go to the pressed handler even after the pointer has moved off it.
        if (p.press && in.mouseHeld[0] && e.delta != vec2(0.0f))
            if (auto* h = H(p.press)) h->OnDrag(e);
        if (in.mouseUp[0]) up(p, hit, e, true);
        // Updated last, since the deltas above are measured from the previous position.
        p.position = pos;
    }

    const std::vector<Touch> touches = in.touches;  // handlers may not change input, but be safe
    for (const Touch& t : touches) {
        const bool fresh = !pointers_.count(t.fingerId);
        Pointer& p = pointers_[t.fingerId];
        // Makes the first delta equal the touch's own: at (100, 50) with delta (4, 0) the pointer
        // starts from (96, 50).
        if (fresh) p.position = t.position - t.deltaPosition;
        p.seen = true;
        const PointerEvent e{t.fingerId, t.position, t.position - p.position};
        const Hit hit = hitFor(Top(list, t.position));
        switch (t.phase) {
            case TouchPhase::Began:
                move(t.fingerId, p, hit, t.position);
                down(p, hit, e);
                break;
            case TouchPhase::Moved:
                move(t.fingerId, p, hit, t.position);
                if (p.press && e.delta != vec2(0.0f))
                    if (auto* h = H(p.press)) h->OnDrag(e);
                break;
            case TouchPhase::Stationary:
                move(t.fingerId, p, hit, t.position);
                break;
            case TouchPhase::Ended:
                // Must come before leave, which would release the press without a click.
                up(p, hit, e, true);
                leave(p, e);
                finished.push_back(t.fingerId);
                break;
            case TouchPhase::Canceled:
                leave(p, e);
                finished.push_back(t.fingerId);
                break;
        }
        p.position = t.position;
    }

    // Pointers that vanished without an end (the mouse left, a finger the backend dropped).
    for (auto& [id, p] : pointers_)
        if (!p.seen) {
            leave(p, PointerEvent{id, p.position, vec2(0.0f)});
            finished.push_back(id);
        }
    for (int id : finished) pointers_.erase(id);
    holdPicture(held);
}

}  // namespace fx
