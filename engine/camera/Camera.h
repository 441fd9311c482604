#pragma once
// Perspective camera on a node, looking along the node's +z. Screen pixels start bottom-left.
#include <array>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fx {

class Camera : public Component {
    FX_COMPONENT(Camera, Component)

public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    vec4 backgroundTop{0.93f, 0.95f, 0.99f, 1.0f};
    vec4 backgroundBottom{0.80f, 0.86f, 0.96f, 1.0f};
    uint32_t cullingMask = 0xffffffffu;
    bool isMain = true;
    int depth = 0;

    // The first enabled camera marked main in the scene.
    static Camera* main(const Scene& scene);

    vec2 pixelSize() const;  // the app's screen size
    float aspect() const;
    mat4 view() const;
    mat4 projection() const;
    mat4 viewProjection() const { return projection() * view(); }
    Ray ScreenPointToRay(const vec2& screen) const;
    // x, y in 0..1 from the bottom-left; z the depth in front of the camera (world units).
    vec3 WorldToViewportPoint(const vec3& world) const;
    vec3 ViewportToWorldPoint(const vec3& viewport) const;
    vec3 WorldToScreenPoint(const vec3& world) const;
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    std::array<Plane, 6> FrustumPlanes() const;  // left, right, bottom, top, near, far

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;
};

}  // namespace fx
