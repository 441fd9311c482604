#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

void BoxCollider::onAttach(Scene& s) { s.addToRegistry<BoxCollider>(this); }
void BoxCollider::onDetach(Scene& s) { s.removeFromRegistry<BoxCollider>(this); }

namespace {
bool Eligible(const BoxCollider* c, uint32_t mask) {
    const Node* n = c->node();
    return c->isActiveAndEnabled() && !c->destroyPending() && n->layer >= 0 && n->layer <= 31 && (mask & (1u << n->layer));
}

// Hit of one collider, in its local space where the box is axis-aligned.
std::optional<RaycastHit> HitOne(BoxCollider* c, Node* n, const mat4& toWorld, const mat4& inv, const Ray& ray, float maxDistance) {
    const vec3 o = vec3(inv * vec4(ray.origin, 1.0f));
    const vec3 d = vec3(inv * vec4(ray.direction, 0.0f));
    const float dl = glm::length(d);
    if (dl < 1e-12f) return std::nullopt;
    const Ray local{o, d / dl};
    const vec3 half = glm::abs(c->size) * 0.5f;
    auto t = IntersectRayBox(local, c->center - half, c->center + half);
    if (!t) return std::nullopt;
    const vec3 worldPoint = vec3(toWorld * vec4(local.at(*t), 1.0f));
    const float dist = glm::length(worldPoint - ray.origin);
    if (dist > maxDistance) return std::nullopt;
    return RaycastHit{c, n, worldPoint, dist};
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t mask) {
    std::optional<RaycastHit> best;
    for (BoxCollider* c : scene.registry<BoxCollider>()) {
        if (!Eligible(c, mask)) continue;
        Node* n = c->node();
        const mat4 toWorld = n->localToWorld();
        auto hit = HitOne(c, n, toWorld, glm::inverse(toWorld), ray, maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

RaycastBatch::RaycastBatch(const Scene& scene, uint32_t mask) {
    for (BoxCollider* c : scene.registry<BoxCollider>()) {
        if (!Eligible(c, mask)) continue;
        Entry e;
        e.collider = c;
        e.node = c->node();
        e.toWorld = e.node->localToWorld();
        e.toLocal = glm::inverse(e.toWorld);
        const vec3 half = glm::abs(c->size) * 0.5f;
        e.boxMin = c->center - half;
        e.boxMax = c->center + half;
        const Bounds wb = Bounds::Transformed(Bounds{c->center, half}, e.toWorld);
        const float radius = glm::length(wb.extents) * 1.0001f + (glm::length(wb.center) + 1.0f) * 1e-4f;
        const bool finite = std::isfinite(wb.center.x + wb.center.y + wb.center.z + radius);
        spheres_.push_back(finite ? vec4(wb.center, radius) : vec4(0.0f, 0.0f, 0.0f, -1.0f));
        entries_.push_back(e);
    }
}

std::optional<RaycastHit> RaycastBatch::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    // The box test measures along the direction: only for a unit direction is that a distance.
    const float len = glm::length(ray.direction);
    const bool rayFinite = std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z) && std::abs(len - 1.0f) < 1e-3f;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const vec4& sp = spheres_[i];
        if (sp.w >= 0.0f && rayFinite) {
            // Bounding sphere against the ray: cheap, and never rejects a box the ray reaches.
            const vec3 v = vec3(sp) - ray.origin;
            const float t = glm::dot(v, ray.direction);
            const float r2 = sp.w * sp.w;
            const float vv = glm::dot(v, v);
            if (t < -sp.w && vv > r2) continue;
            if (vv - t * t > r2 * 1.0001f + 1e-6f) continue;
            const float nearest = t - sp.w;
            if (nearest > maxDistance * 1.0001f + 1e-3f) continue;
            if (best && nearest > best->distance * 1.0001f + 1e-3f) continue;
        }
        auto hit = HitOne(e.collider, e.node, e.toWorld, e.toLocal, ray, maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

}  // namespace fx
