#include "backends/web/web_input.h"

#include <algorithm>

namespace fx {

namespace {
// DOM buttons 0 left, 1 middle, 2 right; the engine's 0 left, 1 right, 2 middle.
int ButtonIndex(int dom) {
    switch (dom) {
        case 0: return 0;
        case 2: return 1;
        case 1: return 2;
        default: return -1;
    }
}

Touch* FindTouch(Input& in, int id) {
    for (Touch& t : in.touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}
}  // namespace

void WebInputMapper::setSizes(vec2 cssSize, ivec2 pixels) {
    css_ = glm::max(cssSize, vec2(1.0f));
    pixels_ = glm::max(pixels, ivec2(1));
}

vec2 WebInputMapper::toPixels(float x, float y) const {
    const vec2 s = vec2(pixels_) / css_;
    return {x * s.x, (css_.y - y) * s.y};
}

float WebInputMapper::WheelNotches(double deltaY, int deltaMode) {
    // One notch of a common mouse is 100 pixels, or 3 lines.
    const double notches = deltaMode == 0 ? deltaY / 100.0 : deltaMode == 1 ? deltaY / 3.0 : deltaY * 10.0;
    return static_cast<float>(-notches);
}

Key WebInputMapper::MapKey(const std::string& k) {
    if (k == "Escape") return Key::Escape;
    if (k == "Backspace") return Key::Backspace;
    if (k == "Delete") return Key::Delete;
    if (k == "Enter") return Key::Enter;
    if (k == "ArrowLeft") return Key::Left;
    if (k == "ArrowRight") return Key::Right;
    if (k == "Home") return Key::Home;
    if (k == "End") return Key::End;
    return Key::None;
}

int WebInputMapper::lowestFreeId(const Input& in) const {
    // Ids of touches that ended this frame stay taken until they leave the list.
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [k, f] : fingers_) used = used || f == id;
        for (const Touch& t : in.touches) used = used || t.fingerId == id;
        if (!used) return id;
    }
}

void WebInputMapper::poll(Input& in) {
    using K = WebEvent::Kind;
    escape_ = false;
    std::vector<WebEvent> events;
    events.swap(carry_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();

    if (cancelPending_) {
        cancelPending_ = false;
        CancelPointers(in, held_);
        fingers_.clear();
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [](const WebEvent& e) { return e.kind == K::TouchMove || e.kind == K::TouchEnd || e.kind == K::TouchCancel || e.kind == K::MouseUp; }),
                     events.end());
    }

    bool downNow[3] = {false, false, false}, upNow[3] = {false, false, false}, mouseDeferred[3] = {false, false, false};
    std::vector<long> deferred, beganNow, endedNow;
    auto has = [](const std::vector<long>& v, long f) { return std::find(v.begin(), v.end(), f) != v.end(); };

    for (const WebEvent& e : events) {
        switch (e.kind) {
            case K::MouseMove:
                mouse_ = toPixels(e.x, e.y);
                break;
            case K::MouseDown:
            case K::MouseUp: {
                const int b = ButtonIndex(e.button);
                if (b < 0) break;
                const bool down = e.kind == K::MouseDown;
                // A second change of the same button in one frame waits for the next frame.
                if (mouseDeferred[b] || downNow[b] || upNow[b]) {
                    mouseDeferred[b] = true;
                    carry_.push_back(e);
                    break;
                }
                mouse_ = toPixels(e.x, e.y);
                if (down) {
                    in.mouseDown[b] = true;
                    held_[b] = true;
                    downNow[b] = true;
                } else {
                    in.mouseUp[b] = true;
                    held_[b] = false;
                    upNow[b] = true;
                }
                break;
            }
            case K::Wheel:
                in.mouseScrollDelta.y += e.wheelY;
                break;
            case K::TouchStart: {
                if (has(deferred, e.touch) || has(endedNow, e.touch)) {  // it lifted this frame: down again next frame
                    deferred.push_back(e.touch);
                    carry_.push_back(e);
                    break;
                }
                if (fingers_.count(e.touch)) break;
                const int id = lowestFreeId(in);
                fingers_[e.touch] = id;
                in.touches.push_back({id, TouchPhase::Began, toPixels(e.x, e.y), vec2(0.0f)});
                beganNow.push_back(e.touch);
                break;
            }
            case K::TouchMove: {
                if (has(deferred, e.touch)) {
                    carry_.push_back(e);
                    break;
                }
                auto it = fingers_.find(e.touch);
                if (it == fingers_.end()) break;
                Touch* t = FindTouch(in, it->second);
                if (!t) break;
                const vec2 p = toPixels(e.x, e.y);
                t->deltaPosition += p - t->position;
                t->position = p;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            }
            case K::TouchEnd:
            case K::TouchCancel: {
                if (has(deferred, e.touch) || has(beganNow, e.touch)) {
                    deferred.push_back(e.touch);
                    carry_.push_back(e);
                    break;
                }
                auto it = fingers_.find(e.touch);
                if (it == fingers_.end()) break;
                if (Touch* t = FindTouch(in, it->second)) {
                    const vec2 p = toPixels(e.x, e.y);
                    t->deltaPosition += p - t->position;
                    t->position = p;
                    t->phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                fingers_.erase(it);
                endedNow.push_back(e.touch);
                break;
            }
            case K::Text:
                in.textInput += e.text;
                break;
            case K::KeyDown: {
                const Key k = MapKey(e.text);
                if (k == Key::None) break;
                if (k == Key::Escape) {
                    if (e.repeat) break;
                    escape_ = true;
                }
                in.keysDown.push_back(k);
                break;
            }
        }
    }
    for (int b = 0; b < 3; ++b) in.mouseHeld[b] = held_[b];
    in.mousePosition = mouse_;
    in.mousePresent = true;
}

}  // namespace fx
