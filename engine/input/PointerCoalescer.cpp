/*
 * Builds input events and replays them into Input one frame at a time. Each poll takes the events
 * carried over from earlier frames, then the newly queued ones, settles a focus loss, and walks
 * the rest in order, moving into carry_ whatever has to wait. Finger ids, held buttons and the
 * mouse position persist between polls; the records of what changed or was deferred start empty in
 * each poll.
 */
#include "engine/input/PointerCoalescer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace fx {

namespace {
using K = InputEvent::Kind;

// Fields that a kind does not use keep their defaults from InputEvent.
InputEvent At(K kind, vec2 p) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    return e;
}

InputEvent Button(K kind, int button, vec2 p) {
    InputEvent e = At(kind, p);
    e.button = button;
    return e;
}

InputEvent Finger(K kind, int64_t finger, vec2 p) {
    InputEvent e = At(kind, p);
    e.finger = finger;
    return e;
}

// Presses, motions and releases of fingers and buttons: what a focus loss takes with it.
bool IsPointerChange(K k) {
    switch (k) {
        case K::MouseDown:
        case K::MouseUp:
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel: return true;
        default: return false;
    }
}

Touch* FindTouch(Input& in, int id) {
    // Ended and cancelled touches can still be listed, but must not be moved or ended a second
    // time.
    for (Touch& t : in.touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}
}  // namespace

InputEvent InputEvent::MouseMove(vec2 p) { return At(K::MouseMove, p); }
InputEvent InputEvent::MouseDown(int button, vec2 p) { return Button(K::MouseDown, button, p); }
InputEvent InputEvent::MouseUp(int button, vec2 p) { return Button(K::MouseUp, button, p); }
InputEvent InputEvent::Wheel(vec2 notches) {
    InputEvent e;
    e.kind = K::Wheel;
    e.wheel = notches;
    return e;
}
InputEvent InputEvent::FingerDown(int64_t finger, vec2 p) { return Finger(K::FingerDown, finger, p); }
InputEvent InputEvent::FingerMove(int64_t finger, vec2 p) { return Finger(K::FingerMove, finger, p); }
InputEvent InputEvent::FingerUp(int64_t finger, vec2 p) { return Finger(K::FingerUp, finger, p); }
InputEvent InputEvent::FingerCancel(int64_t finger, vec2 p) { return Finger(K::FingerCancel, finger, p); }
InputEvent InputEvent::FocusLost() {
    InputEvent e;
    e.kind = K::FocusLost;
    return e;
}
InputEvent InputEvent::Text(std::string utf8) {
    InputEvent e;
    e.kind = K::Text;
    e.text = std::move(utf8);
    return e;
}
InputEvent InputEvent::KeyDown(Key key, bool repeat) {
    InputEvent e;
    e.kind = K::KeyDown;
    e.key = key;
    e.repeat = repeat;
    return e;
}
InputEvent InputEvent::Back() {
    InputEvent e;
    e.kind = K::Back;
    return e;
}

InputEvent InputEvent::TextEdit(std::string utf8, size_t caret) {
    InputEvent e;
    e.kind = K::TextEdit;
    e.text = std::move(utf8);
    e.caret = caret;
    return e;
}
InputEvent InputEvent::TextEditClosed() {
    InputEvent e;
    e.kind = K::TextEditClosed;
    return e;
}

void PointerCoalescer::setPixelRatio(float ratio) {
    // Zero, negative, infinite and NaN ratios all count as 1. The flag keeps a ratio that stays
    // bad from filling the log, and a good ratio arms the warning again.
    if (!std::isfinite(ratio) || ratio <= 0.0f) {
        if (!badRatioTold_) Log::Warning("[Input] pixel ratio " + std::to_string(ratio) + " ignored; counting 1");
        badRatioTold_ = true;
        ratio_ = 1.0f;
        return;
    }
    badRatioTold_ = false;
    ratio_ = ratio;
}

int PointerCoalescer::lowestFreeId(const Input& in) const {
    // Ids of touches that ended this frame stay taken until they leave the list.
    for (int id = 0;; ++id) {
        bool used = false;
        // Both the fingers that are down and the listed touches block an id: with 0 and 2 taken
        // the result is 1. The loop ends because both lists are finite.
        for (const auto& [k, f] : fingers_) used = used || f == id;
        for (const Touch& t : in.touches) used = used || t.fingerId == id;
        if (!used) return id;
    }
}

void PointerCoalescer::poll(Input& in) {
    escape_ = false;
    std::vector<InputEvent> events;
    // The swap leaves carry_ empty, so what is deferred below belongs to the next poll. Carried
    // events go ahead of the queue because they arrived earlier.
    events.swap(carry_);
    events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();

    bool downNow[3] = {false, false, false}, upNow[3] = {false, false, false}, mouseDeferred[3] = {false, false, false};

    // Focus loss comes first: the presses and releases before it (the ones still waiting from
    // earlier frames included) belonged to the lost focus; a button it releases has changed in
    // this frame, so a press after it waits for the next.
    const auto lost = std::find_if(events.rbegin(), events.rend(), [](const InputEvent& e) { return e.kind == K::FocusLost; });
    if (lost != events.rend()) {
        // This has to be read before CancelPointers, which clears held_.
        for (int b = 0; b < 3; ++b) upNow[b] = held_[b];
        CancelPointers(in, held_);
        // Later moves and lifts of these fingers find no entry and are ignored until the finger
        // comes down again.
        fingers_.clear();
        // The search ran backwards, so base() points just past the last focus loss and the range
        // covers it and everything before it. Text, keys, wheel and mouse moves in that range are
        // kept.
        const auto end = lost.base();
        events.erase(std::remove_if(events.begin(), end, [](const InputEvent& e) { return e.kind == K::FocusLost || IsPointerChange(e.kind); }), end);
    }

    std::vector<int64_t> deferred, beganNow, endedNow;
    auto has = [](const std::vector<int64_t>& v, int64_t f) { return std::find(v.begin(), v.end(), f) != v.end(); };

    for (InputEvent& e : events) {
        switch (e.kind) {
            case K::MouseMove:
                mouse_ = e.position;
                break;
            case K::MouseDown:
            case K::MouseUp: {
                const int b = e.button;
                // The per-button arrays have three entries, so other buttons are dropped.
                if (b < 0 || b > 2) break;
                // A second change of the same button in one frame waits for the next frame.
                if (mouseDeferred[b] || downNow[b] || upNow[b]) {
                    // Once set, the flag holds back every later change of this button in this
                    // poll, which keeps their order. Down, up, down arriving together are applied
                    // over three polls, one change in each.
                    mouseDeferred[b] = true;
                    carry_.push_back(std::move(e));
                    break;
                }
                mouse_ = e.position;
                const bool down = e.kind == K::MouseDown;
                (down ? in.mouseDown : in.mouseUp)[b] = true;
                held_[b] = down;
                (down ? downNow : upNow)[b] = true;
                break;
            }
            case K::Wheel:
                in.mouseScrollDelta += e.wheel;
                break;
            case K::FingerDown: {
                // A finger with an event already waiting must wait here as well, or this press
                // would overtake its own earlier lift.
                if (has(deferred, e.finger) || has(endedNow, e.finger)) {  // it lifted this frame: down again next frame
                    deferred.push_back(e.finger);
                    carry_.push_back(std::move(e));
                    break;
                }
                if (fingers_.count(e.finger)) break;  // already down
                const int id = lowestFreeId(in);
                fingers_[e.finger] = id;
                in.touches.push_back({id, TouchPhase::Began, e.position, vec2(0.0f)});
                beganNow.push_back(e.finger);
                break;
            }
            case K::FingerMove: {
                // Moves behind a deferred lift or press wait with it; applied now, they would
                // shift the touch before its turn.
                if (has(deferred, e.finger)) {
                    carry_.push_back(std::move(e));
                    break;
                }
                auto it = fingers_.find(e.finger);
                if (it == fingers_.end()) break;
                Touch* t = FindTouch(in, it->second);
                if (!t) break;
                // Each step is measured from the last position, so moves from x 10 to 14 and then
                // to 20 add up to 10.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            }
            case K::FingerUp:
            case K::FingerCancel: {
                // A quick tap shows as Began in this poll and as Ended in the next. A second press
                // in the same batch waits behind the lift and lands one poll later still.
                if (has(deferred, e.finger) || has(beganNow, e.finger)) {  // it came down this frame: up next frame
                    deferred.push_back(e.finger);
                    carry_.push_back(std::move(e));
                    break;
                }
                auto it = fingers_.find(e.finger);
                if (it == fingers_.end()) break;
                if (Touch* t = FindTouch(in, it->second)) {
                    // The lift can carry a new position, so its last stretch of movement counts
                    // too.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    t->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                fingers_.erase(it);
                // Remembered so that the same finger coming down again in this poll is deferred.
                endedNow.push_back(e.finger);
                break;
            }
            case K::FocusLost:  // handled above
                break;
            case K::Back:
                in.backRequested = true;
                break;
            case K::Text:
                in.textInput += e.text;
                break;
            case K::TextEdit:
                // The caret is kept within the text: 9 in a text of 5 bytes becomes 5. Assigning
                // replaces an earlier edit of the frame, while typed text above is appended.
                in.textEdit = Input::TextEdit{e.text, std::min(e.caret, e.text.size())};
                break;
            case K::TextEditClosed:
                in.textEditClosed = true;
                break;
            case K::KeyDown:
                if (e.key == Key::None) break;
                if (e.key == Key::Escape) {
                    // Repeats of Escape are dropped entirely, so holding it asks to go back once.
                    // Repeats of other keys do reach keysDown.
                    if (e.repeat) break;
                    escape_ = true;
                    in.backRequested = true;
                }
                in.keysDown.push_back(e.key);
                break;
        }
    }
    // Copied after all events, so a press shows as down and held in the same frame. beginFrame
    // does not clear mouseHeld; this copy keeps it current.
    for (int b = 0; b < 3; ++b) in.mouseHeld[b] = held_[b];
    in.mousePosition = mouse_;
    in.mousePresent = true;
    in.pixelRatio = ratio_;
}

}  // namespace fx
