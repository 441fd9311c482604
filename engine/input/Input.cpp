/*
 * Resets the input that lasts one frame, and ends all pointers at once when focus is lost.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace fx {

void Input::beginFrame() {
    for (int b = 0; b < 3; ++b) {
        mouseDown[b] = false;
        mouseUp[b] = false;
    }
    mouseScrollDelta = vec2(0.0f);
    textInput.clear();
    textEdit.reset();
    textEditClosed = false;
    keysDown.clear();
    backRequested = false;
    // Finished touches leave before the rest are reset, so an end or cancel is listed until the
    // next beginFrame.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0.0f);
    }
}

void CancelPointers(Input& in, bool (&held)[3]) {
    for (Touch& t : in.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) t.phase = TouchPhase::Canceled;
    for (int b = 0; b < 3; ++b)
        if (held[b]) {
            // held is the caller's own state, cleared through the reference so that a later poll
            // does not report the button as held again.
            held[b] = false;
            in.mouseHeld[b] = false;
            in.mouseUp[b] = true;
        }
}

}  // namespace fx
