/*
 * Converts points between world, viewport and screen space for a perspective camera, and finds a
 * scene's main camera. The screen versions only scale by the pixel size around the viewport
 * versions. The picking ray and the way back to the world work from the field of view and the
 * node's pose instead of inverting the matrices.
 */
#include "engine/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

void Camera::onAttach(Scene& s) { s.addToRegistry<Camera>(this); }
void Camera::onDetach(Scene& s) { s.removeFromRegistry<Camera>(this); }

Camera* Camera::main(const Scene& scene) {
    for (Camera* c : scene.registry<Camera>())
        if (c->isMain && c->isActiveAndEnabled()) return c;
    return nullptr;
}

vec2 Camera::pixelSize() const {
    const App* a = app();
    // Without an App a 450 by 800 portrait screen is assumed, an aspect of 0.5625.
    return a ? vec2(a->screenSize()) : vec2(450, 800);
}

float Camera::aspect() const {
    const vec2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

mat4 Camera::view() const {
    const Node* n = node();
    const mat4 m = glm::translate(mat4(1.0f), n->position()) * glm::mat4_cast(n->rotation());
    return glm::inverse(m);  // scale is ignored, as cameras do
}

mat4 Camera::projection() const { return PerspectiveLH(fieldOfView * kDeg2Rad, aspect(), nearClip, farClip); }

Ray Camera::ScreenPointToRay(const vec2& screen) const {
    const vec2 size = pixelSize();
    const vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    const float tanHalf = Tan(fieldOfView * kDeg2Rad * 0.5f);
    const vec3 dirCam(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.0f);
    const Node* n = node();
    const vec3 dir = glm::normalize(n->rotation() * dirCam);
    // The ray starts on the near plane. Dividing by the cosine to the forward axis turns depth
    // into length along the ray: nearClip 0.3 at 60 degrees off the axis gives 0.6.
    return Ray{n->position() + dir * (nearClip / glm::dot(dir, n->forward())), dir};
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    const vec4 v = view() * vec4(world, 1.0f);
    const vec4 clip = projection() * v;
    // A point in the camera's own plane has no projection, so the centre is returned instead of
    // dividing by nearly zero.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, v.z};
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, v.z};
}

vec3 Camera::ViewportToWorldPoint(const vec3& vp) const {
    const float tanHalf = Tan(fieldOfView * kDeg2Rad * 0.5f);
    // vp.z is depth along the forward axis, not distance. With a 60 degree field, y = 1 at depth
    // 10 lies about 5.77 above the axis.
    const vec3 cam((vp.x * 2.0f - 1.0f) * tanHalf * aspect() * vp.z, (vp.y * 2.0f - 1.0f) * tanHalf * vp.z, vp.z);
    const Node* n = node();
    return n->position() + n->rotation() * cam;
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    const vec3 vp = WorldToViewportPoint(world);
    const vec2 s = pixelSize();
    return {vp.x * s.x, vp.y * s.y, vp.z};
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
    const vec2 s = pixelSize();
    return ViewportToWorldPoint({screen.x / s.x, screen.y / s.y, screen.z});
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    // Gribb-Hartmann extraction from the view-projection matrix (rows of M).
    const mat4 m = viewProjection();
    // glm indexes columns first, so a row is gathered across the four columns.
    auto row = [&](int r) { return vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(vec3(raw[i]));
        // The offset is divided by the normal's length too, or the plane itself would shift.
        out[static_cast<size_t>(i)] = Plane{vec3(raw[i]) / len, raw[i].w / len};
    }
    return out;
}

}  // namespace fx
