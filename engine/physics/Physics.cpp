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
        const vec3 pad = (glm::abs(wb.center) + wb.extents + vec3(1.0f)) * 1e-4f;
        e.worldMin = wb.min() - pad;
        e.worldMax = wb.max() + pad;
        e.prefilter = std::isfinite(e.worldMin.x + e.worldMin.y + e.worldMin.z + e.worldMax.x + e.worldMax.y + e.worldMax.z);
        entries_.push_back(e);
    }
}

std::optional<RaycastHit> RaycastBatch::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    // The box test measures along the direction: only for a unit direction is that a distance.
    const float len = glm::length(ray.direction);
    const bool rayFinite = std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z) && std::abs(len - 1.0f) < 1e-3f;
    for (const Entry& e : entries_) {
        if (e.prefilter && rayFinite) {
            auto t = IntersectRayBox(ray, e.worldMin, e.worldMax);
            if (!t || *t > maxDistance * 1.0001f + 1e-3f) continue;
            if (best && *t > best->distance * 1.0001f + 1e-3f) continue;
        }
        auto hit = HitOne(e.collider, e.node, e.toWorld, e.toLocal, ray, maxDistance);
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t mask) {
    App* app = App::TryGet();
    if (!app) return std::nullopt;
    return Raycast(app->scene(), ray, maxDistance, mask);
}

}  // namespace fx
