#pragma once

namespace fx {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
};

constexpr float kBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1].
float EaseEval(Ease ease, float t);

}  // namespace fx
