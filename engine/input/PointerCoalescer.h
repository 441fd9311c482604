#pragma once
// One path from a platform's pointer events to the engine's input. The platform mappers
// (desktop, browser) only translate their native events into InputEvents; everything about
// frames lives here: phases, small finger ids, presses spread over frames, focus loss.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace fx {

struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, FingerDown, FingerMove, FingerUp, FingerCancel, FocusLost, Text, KeyDown, Back, TextEdit, TextEditClosed };
    Kind kind = Kind::MouseMove;
    vec2 position{0.0f};  // device pixels from the bottom-left of the drawing surface
    int button = 0;       // 0 left, 1 right, 2 middle
    int64_t finger = 0;   // the platform's own id of the finger
    vec2 wheel{0.0f};     // notches; y up positive
    std::string text;     // Text, TextEdit: UTF-8
    size_t caret = 0;     // TextEdit: byte offset into text
    Key key = Key::None;  // KeyDown
    bool repeat = false;  // KeyDown: held down and repeating

    static InputEvent MouseMove(vec2 p);
    static InputEvent MouseDown(int button, vec2 p);
    static InputEvent MouseUp(int button, vec2 p);
    static InputEvent Wheel(vec2 notches);
    static InputEvent FingerDown(int64_t finger, vec2 p);
    static InputEvent FingerMove(int64_t finger, vec2 p);
    static InputEvent FingerUp(int64_t finger, vec2 p);
    static InputEvent FingerCancel(int64_t finger, vec2 p);
    static InputEvent FocusLost();
    static InputEvent Text(std::string utf8);
    static InputEvent KeyDown(Key key, bool repeat = false);
    static InputEvent Back();  // the page's back gesture
    // The platform editor's whole text and caret; the latest of a frame wins.
    static InputEvent TextEdit(std::string utf8, size_t caret);
    static InputEvent TextEditClosed();
};

// Collects a frame's events and applies them to Input once per frame, after Input::beginFrame:
// - a second change of the same mouse button, or a finger lifting in the frame it came down
//   (or coming down in the frame it lifted), waits for the next frame, and so does everything
//   after it from that button or finger, so that no component misses a press or a release;
// - a finger gets the lowest small id that no listed touch holds (an ended touch keeps its id
//   until it leaves the list); its motions in one frame add up in deltaPosition, and a touch
//   that began this frame stays Began;
// - focus loss cancels the touches and releases the held buttons (CancelPointers), and drops
//   the presses, motions and releases of fingers and buttons that arrived before it and were
//   still waiting; what arrives after it counts as new.
class PointerCoalescer : public IInputSource {
public:
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    void poll(Input& in) override;

    // Device pixels per point of the display (2 on a high-DPI window, the browser's
    // devicePixelRatio); handed on in Input::pixelRatio.
    void setPixelRatio(float ratio);
    float pixelRatio() const { return ratio_; }
    // Whether Escape went down (not a repeat) in the frame last polled; it also sets
    // Input::backRequested, as a Back event does.
    bool escapePressed() const { return escape_; }

private:
    std::vector<InputEvent> queue_, carry_;
    std::map<int64_t, int> fingers_;  // platform id -> small id, while down
    vec2 mouse_{0.0f};
    bool held_[3] = {false, false, false};
    float ratio_ = 1.0f;
    bool escape_ = false;
    bool badRatioTold_ = false;  // one warning per run of bad ratios
    int lowestFreeId(const Input& in) const;
};

}  // namespace fx
