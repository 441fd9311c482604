#pragma once
// Shared helpers of the interface.
#include "engine/math/Math.h"

namespace fx {
class Node;
}

class IUtils {
public:
    // The logical size of the scaled canvas on `tf`: the screen in pixels divided by the canvas
    // scaler's scale (W/rx)^(1-m) * (H/ry)^m. Without a canvas it logs an error and returns the
    // last size computed (750 x 1334 at first).
    static fx::vec2 GetScreen(const fx::Node* tf);
    static fx::vec2 lastScreen;
};
