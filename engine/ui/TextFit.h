#pragma once
// Beside a Text: the label shrinks to fit its rectangle, down to `minFontSize` (canvas units),
// then wraps where the rectangle is tall enough; it is never cut.
#include "engine/scene/Component.h"

namespace fx {

class TextFit : public Component {
    FX_COMPONENT(TextFit, Component)

public:
    float minFontSize = 0.0f;
};

}  // namespace fx
