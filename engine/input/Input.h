#pragma once
// Input state of one frame, filled by a backend before the components update.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace fx {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    vec2 position{0.0f};       // pixels, bottom-left origin
    vec2 deltaPosition{0.0f};  // pixels since the previous frame
};

enum class Key { None, Escape, Backspace, Delete, Enter, Left, Right, Home, End };

class Input {
public:
    static constexpr int kMousePointer = -1;

    std::vector<Touch> touches;
    bool mouseDown[3] = {false, false, false};  // went down this frame
    bool mouseHeld[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};  // went up this frame
    vec2 mousePosition{0.0f};
    vec2 mouseScrollDelta{0.0f};  // notches this frame; y is the wheel
    bool mousePresent = true;     // desktop builds
    float pixelRatio = 1.0f;      // device pixels per point of the display
    std::string textInput;        // UTF-8 typed this frame
    // The platform editor's whole text and caret (a byte offset), in a frame where they changed:
    // where the platform keeps an editor of its own (the page's hidden input), typing, deleting
    // and composed text arrive here rather than as textInput and keys.
    struct TextEdit {
        std::string text;
        size_t caret = 0;
    };
    std::optional<TextEdit> textEdit;
    bool textEditClosed = false;  // that editor went away by itself (the page's input lost focus)
    std::vector<Key> keysDown;
    // A back request this frame: Escape on a keyboard, or the page's back gesture. The game
    // decides what it does (closes the top dialog, asks before leaving).
    bool backRequested = false;

    // Answers whether a pointer (finger id, or kMousePointer) is over the user interface; set by
    // the UI event system. Unset means no UI event system.
    std::function<bool(int pointerId)> pointerOverUI;
    bool hasEventSystem() const { return static_cast<bool>(pointerOverUI); }
    bool IsPointerOverUI(int pointerId = kMousePointer) const { return pointerOverUI && pointerOverUI(pointerId); }

    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown[b]; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp[b]; }
    float scrollAxis() const { return mouseScrollDelta.y; }
    bool keyDown(Key k) const {
        for (Key x : keysDown)
            if (x == k) return true;
        return false;
    }

    // Clears what lasts one frame: presses, releases, wheel, text, ended touches; began and
    // moved touches become stationary until the backend reports otherwise.
    void beginFrame();
};

// A source of input polled once per frame (a platform backend or a test script).
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void poll(Input& input) = 0;
};

// The window lost focus: every touch still in progress is cancelled and the held mouse buttons
// are released (one up event each). The pointer coalescer calls it on a focus loss.
void CancelPointers(Input& in, bool (&held)[3]);

}  // namespace fx
