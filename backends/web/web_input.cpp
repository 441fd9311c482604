/*
 * Turns WebEvents into InputEvents and pushes them into the coalescer, from which poll feeds the
 * engine. Positions depend on the sizes last given to setSizes; the static helpers convert wheel
 * deltas, key names and caret positions and keep no state.
 */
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
// The length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up count as one, so a walk over
    // malformed text still advances.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

// In a text of a 1-, a 2- and a 4-byte character, 2 units give byte 3, 3 units fall inside the
// pair and also give 3, and 4 units give 7. Zero or negative units give 0.
size_t WebInputMapper::Utf16ToByteOffset(const std::string& s, int units) {
    size_t i = 0;
    while (i < s.size() && units > 0) {
        // A sequence cut off by the end of the text is shortened to the bytes left.
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        units -= len == 4 ? 2 : 1;  // four bytes: beyond the basic plane, a surrogate pair
        if (units < 0) break;       // a caret inside a pair stays before it
        i += len;
    }
    return i;
}

int WebInputMapper::ByteOffsetToUtf16(const std::string& s, size_t offset) {
    int units = 0;
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        // An offset inside a character counts only the characters before it: with characters of 1,
        // 2 and 4 bytes, byte 4 gives 2 units.
        if (i + len > offset) break;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

void WebInputMapper::setSizes(vec2 cssSize, ivec2 pixels) {
    // At least 1 each way, since toPixels divides by the CSS size.
    css_ = glm::max(cssSize, vec2(1.0f));
    pixels_ = glm::max(pixels, ivec2(1));
    coalescer_.setPixelRatio(static_cast<float>(pixels_.x) / css_.x);
}

// Flips y as well as scaling: on a 450 by 800 canvas with 900 by 1600 pixels, (100, 200) becomes
// (200, 1200).
vec2 WebInputMapper::toPixels(float x, float y) const {
    const vec2 s = vec2(pixels_) / css_;
    return {x * s.x, (css_.y - y) * s.y};
}

float WebInputMapper::WheelNotches(double deltaY, int deltaMode) {
    // One notch of a common mouse is 100 pixels, or 3 lines.
    const double notches = deltaMode == 0 ? deltaY / 100.0 : deltaMode == 1 ? deltaY / 3.0 : deltaY * 10.0;
    // The DOM's deltaY is positive downward, so 100 pixels down gives -1.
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

void WebInputMapper::handle(const WebEvent& e) {
    using K = WebEvent::Kind;
    const vec2 p = toPixels(e.x, e.y);
    switch (e.kind) {
        case K::MouseMove: coalescer_.push(InputEvent::MouseMove(p)); break;
        case K::MouseDown:
        case K::MouseUp: {
            const int b = ButtonIndex(e.button);
            // Buttons without an engine index are dropped, both press and release.
            if (b < 0) break;
            coalescer_.push(e.kind == K::MouseDown ? InputEvent::MouseDown(b, p) : InputEvent::MouseUp(b, p));
            break;
        }
        case K::Wheel: coalescer_.push(InputEvent::Wheel(vec2(0.0f, e.wheelY))); break;
        case K::TouchStart: coalescer_.push(InputEvent::FingerDown(e.touch, p)); break;
        case K::TouchMove: coalescer_.push(InputEvent::FingerMove(e.touch, p)); break;
        case K::TouchEnd: coalescer_.push(InputEvent::FingerUp(e.touch, p)); break;
        case K::TouchCancel: coalescer_.push(InputEvent::FingerCancel(e.touch, p)); break;
        case K::Text: coalescer_.push(InputEvent::Text(e.text)); break;
        case K::KeyDown: {
            const Key k = MapKey(e.text);
            if (k != Key::None) coalescer_.push(InputEvent::KeyDown(k, e.repeat));
            break;
        }
        case K::Back: coalescer_.push(InputEvent::Back()); break;
        case K::TextEdit: coalescer_.push(InputEvent::TextEdit(e.text, Utf16ToByteOffset(e.text, e.caret))); break;
        case K::TextEditClosed: coalescer_.push(InputEvent::TextEditClosed()); break;
    }
}

}  // namespace fx
