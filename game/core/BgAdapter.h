#pragma once
// Scales a background once, on its first frame, so that it covers the logical width of a canvas.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

enum class AdapterType : int32_t { Image = 0, DragonBones = 1 };

class BgAdapter : public fx::Component {
public:
    fx::Weak<fx::Node> canvas;  // the canvas object whose scaler defines the logical size
    AdapterType type = AdapterType::Image;
    float targetWidth = 480.0f;  // the background's design width

    void Start() override;
};
