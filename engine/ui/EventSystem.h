#pragma once
// The UI event system: each frame it ray-casts the mouse and every touch against the canvases'
// graphics and delivers pointer down, up, click, enter, exit and drag to the topmost interactive
// element. "Topmost" follows the drawing order: canvases by sorting order (then nesting depth,
// then creation order), and inside a canvas later siblings and children over earlier ones.
// A graphic takes part when it is active, enabled, a raycast target, has a RectTransform and no
// CanvasGroup above it turns blocksRaycasts off. The element that receives the events is the
// nearest IPointerHandler component at or above the hit graphic; a CanvasGroup above it with
// interactable off keeps the events from it (the graphic still blocks the pointer).
// The app owns one and runs it from an input hook; it also answers Input::IsPointerOverUI.
#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"

namespace fx {

class App;
class Component;
class Node;

// Selection: the element last pressed (an input field gets the keyboard while it is selected).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

class EventSystem {
public:
    explicit EventSystem(App& app);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Off: no events are delivered and nothing counts as over the interface.
    bool enabled = true;

    // The graphics under a screen point (pixels, bottom-left origin), topmost first.
    std::vector<Graphic*> RaycastAll(const vec2& screen) const;
    Graphic* RaycastTop(const vec2& screen) const;
    // The element that would receive events for a hit on `n`, or null.
    static Component* HandlerFor(Node* n);
    // Whether the pointer (finger id, or Input::kMousePointer) is over a graphic right now.
    bool IsPointerOverUI(int pointerId) const;

    Component* hovered(int pointerId) const;
    Component* pressed(int pointerId) const;
    Component* selected() const { return selected_.get(); }
    // Moves the selection, calling OnDeselect on the old element and OnSelect on the new one.
    void SetSelected(Component* c);

    // One frame of pointer processing (the input hook).
    void process();

    // While the input hooks run nothing else moves the interface, so one picture of it answers
    // every hit test of that phase (the bot asks once per candidate cube). The App holds it
    // around its hooks; pointer handlers may change the interface, so process() drops it after
    // delivering. Outside a hold every hit test looks at the interface as it is.
    void holdPicture(bool on);

    // A graphic in drawing order with its screen rectangle, measured on first use, from the top
    // down, so a pointer over a dialog never measures what lies below.
    struct Drawn {
        Graphic* graphic;
        const RectTransform* rt;
        float scale;  // screen pixels per canvas unit
        mutable bool measured = false;
        mutable Rect screen;
        const Rect& rect() const;
    };

private:
    const std::vector<Drawn>& picture() const;
    struct Pointer {
        Weak<Component> hover, press;
        vec2 position{0.0f};
        bool seen = false;
    };
    struct Hit {
        Graphic* graphic = nullptr;
        Component* handler = nullptr;  // null when nothing interactive is hit
    };
    Hit hitFor(Graphic* top) const;
    void move(int id, Pointer& p, const Hit& hit, const vec2& pos);
    void down(Pointer& p, const Hit& hit, const PointerEvent& e);
    void up(Pointer& p, const Hit& hit, const PointerEvent& e, bool click);
    void leave(Pointer& p, const PointerEvent& e);

    App& app_;
    int hookId_ = 0;
    std::map<int, Pointer> pointers_;
    Weak<Component> selected_;
    mutable std::vector<Drawn> picture_;
    mutable bool pictureValid_ = false;
    bool hold_ = false;
};

}  // namespace fx
