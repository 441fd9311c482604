#pragma once
// Puts the canvas on its own object in front of the scene's main camera, on its first frame.
#include "engine/scene/Component.h"

class Bg3D : public fx::Component {
public:
    void Start() override;
};
