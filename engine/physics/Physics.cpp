#include "engine/physics/Physics.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

void BoxCollider::onAttach(Scene& s) { s.addToRegistry<BoxCollider>(this); }
void BoxCollider::onDetach(Scene& s) { s.removeFromRegistry<BoxCollider>(this); }

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t mask) {
    std::optional<RaycastHit> best;
    for (BoxCollider* c : scene.registry<BoxCollider>()) {
        Node* n = c->node();
        if (!c->isActiveAndEnabled() || c->destroyPending() || n->layer < 0 || n->layer > 31 || !(mask & (1u << n->layer))) continue;
        // Into the collider's local space, where the box is axis-aligned.
        const mat4 inv = n->worldToLocal();
        const vec3 o = vec3(inv * vec4(ray.origin, 1.0f));
        const vec3 d = vec3(inv * vec4(ray.direction, 0.0f));
        const float dl = glm::length(d);
        if (dl < 1e-12f) continue;
        const Ray local{o, d / dl};
        const vec3 half = glm::abs(c->size) * 0.5f;
        auto t = IntersectRayBox(local, c->center - half, c->center + half);
        if (!t) continue;
        const vec3 worldPoint = n->TransformPoint(local.at(*t));
        const float dist = glm::length(worldPoint - ray.origin);
        if (dist > maxDistance) continue;
        if (!best || dist < best->distance) best = RaycastHit{c, n, worldPoint, dist};
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask) {
    App* app = App::TryGet();
    if (!app) return std::nullopt;
    return Raycast(app->scene(), ray, maxDistance, mask);
}

}  // namespace fx
