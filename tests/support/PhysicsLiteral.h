#pragma once
// World poses and ray casts in their plain forms: the pose recomputed through the parent chain
// on every read, and a ray tested against every collider in registry order. The cached poses and
// the collider tree must give exactly these answers (tests) and are timed beside them (benchmarks).
#include <optional>

#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fxtest {

inline fx::mat4 LocalToWorldLiteral(const fx::Node* n) {
    const fx::mat4 m = glm::translate(fx::mat4(1.0f), n->localPosition()) * glm::mat4_cast(n->localRotation()) *
                       glm::scale(fx::mat4(1.0f), n->localScale());
    return n->parent() ? LocalToWorldLiteral(n->parent()) * m : m;
}

inline fx::quat RotationLiteral(const fx::Node* n) { return n->parent() ? RotationLiteral(n->parent()) * n->localRotation() : n->localRotation(); }

inline fx::vec3 LossyScaleLiteral(const fx::Node* n) { return n->parent() ? LossyScaleLiteral(n->parent()) * n->localScale() : n->localScale(); }

inline std::optional<fx::RaycastHit> RaycastLiteral(const fx::Scene& scene, const fx::Ray& ray, float maxDistance, uint32_t mask = 0xffffffffu) {
    std::optional<fx::RaycastHit> best;
    for (fx::BoxCollider* c : scene.registry<fx::BoxCollider>()) {
        fx::Node* n = c->node();
        if (!c->isActiveAndEnabled() || c->destroyPending() || n->layer < 0 || n->layer > 31 || !(mask & (1u << n->layer))) continue;
        const fx::mat4 toWorld = LocalToWorldLiteral(n);
        const fx::mat4 inv = glm::inverse(toWorld);
        const fx::vec3 o = fx::vec3(inv * fx::vec4(ray.origin, 1.0f));
        const fx::vec3 d = fx::vec3(inv * fx::vec4(ray.direction, 0.0f));
        const float dl = glm::length(d);
        if (dl < 1e-12f) continue;
        const fx::Ray local{o, d / dl};
        const fx::vec3 half = glm::abs(c->size()) * 0.5f;
        auto t = fx::IntersectRayBox(local, c->center() - half, c->center() + half);
        if (!t) continue;
        const fx::vec3 worldPoint = fx::vec3(toWorld * fx::vec4(local.at(*t), 1.0f));
        const float dist = glm::length(worldPoint - ray.origin);
        if (dist > maxDistance) continue;
        if (!best || dist < best->distance) best = fx::RaycastHit{c, n, worldPoint, dist};
    }
    return best;
}

}  // namespace fxtest
