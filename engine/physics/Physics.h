#pragma once
// Box colliders and ray casts against a layer mask.
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fx {

class Node;
class Scene;

class BoxCollider : public Component {
public:
    vec3 center{0.0f};
    vec3 size{1.0f};

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    vec3 point{0.0f};
    float distance = 0.0f;
};

// The colliders of a layer mask taken at one moment, for many rays against a scene that does not
// move in between (visibility sweeps). Gives the same hits as Physics::Raycast at that moment;
// a box test in world space skips colliders that a ray cannot reach.
class RaycastBatch {
public:
    RaycastBatch(const Scene& scene, uint32_t layerMask);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        BoxCollider* collider;
        Node* node;
        mat4 toWorld, toLocal;
        vec3 boxMin, boxMax;      // local
    };
    std::vector<Entry> entries_;
    std::vector<vec4> spheres_;  // padded bounding sphere of each world box (w: radius; negative: test always)
};

class Physics {
public:
    // Nearest hit of enabled colliders on active nodes whose layer is in `layerMask`.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask = 0xffffffffu);
};

}  // namespace fx
