#pragma once
// Browser events into the pointer coalescer's events, as the desktop mapper does with SDL's:
// pixels from the bottom-left in canvas pixels (CSS pixels times devicePixelRatio), the browser's
// touch identifiers, mouse buttons 0 (left), 1 (right) and 2 (middle), wheel notches, typed text
// and the keys the game reads; the page's back gesture is a Back; the hidden input that edits a
// field reports its whole value and caret (a TextEdit, the caret in the DOM's UTF-16 units). No browser API here: the page's callbacks fill the events, so the
// mapping is tested natively.
#include <cstddef>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/PointerCoalescer.h"
#include "engine/math/Math.h"

namespace fx {

struct WebEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, TouchStart, TouchMove, TouchEnd, TouchCancel, Text, KeyDown, Back, TextEdit, TextEditClosed };
    Kind kind = Kind::MouseMove;
    float x = 0, y = 0;  // CSS pixels from the canvas's top-left
    int button = 0;      // DOM button: 0 left, 1 middle, 2 right
    long touch = 0;      // the browser's touch identifier
    float wheelY = 0;    // notches, up positive
    std::string text;    // Text, TextEdit: UTF-8; KeyDown: the DOM key name ("Escape", "ArrowLeft", ...)
    int caret = 0;       // TextEdit: the input's selection end, in UTF-16 code units
    bool repeat = false;
};

class WebInputMapper : public IInputSource {
public:
    // Canvas size in CSS pixels and in drawing-buffer pixels.
    void setSizes(vec2 cssSize, ivec2 pixels);
    void handle(const WebEvent& e);
    // Ends every touch (Canceled) and releases held buttons (the page was hidden, focus lost).
    void cancelAll() { coalescer_.push(InputEvent::FocusLost()); }
    void poll(Input& in) override { coalescer_.poll(in); }
    bool escapePressed() const { return coalescer_.escapePressed(); }

    vec2 toPixels(float x, float y) const;
    // The DOM wheel's deltaY in its deltaMode (0 pixels, 1 lines, 2 pages) as notches, up positive.
    static float WheelNotches(double deltaY, int deltaMode);
    static Key MapKey(const std::string& domKey);
    // A DOM caret (UTF-16 code units) as a byte offset into the same text in UTF-8, and back;
    // both stop at the text's end and never split a character.
    static size_t Utf16ToByteOffset(const std::string& utf8, int units);
    static int ByteOffsetToUtf16(const std::string& utf8, size_t offset);

private:
    PointerCoalescer coalescer_;
    vec2 css_{450, 800};
    ivec2 pixels_{450, 800};
};

}  // namespace fx
