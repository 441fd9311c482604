/*
 * Maps linear progress to eased progress with one closed-form curve per enum value, each going
 * from 0 at t = 0 to 1 at t = 1, up to rounding.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace fx {

float EaseEval(Ease e, float t) {
    constexpr float kPi = 3.14159265358979f;
    const float s = kBackOvershoot;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - Cos(t * kPi * 0.5f);
    case Ease::OutSine: return Sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (Cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    // Dips below 0 before it rises: at t = 0.5 this gives 0.25 * (1.35079 - 1.70158), about
    // -0.088, so code that interpolates with the result must accept values outside 0 to 1.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
        u -= 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    }
    // A value outside the enum counts as linear.
    return t;
}

}  // namespace fx
