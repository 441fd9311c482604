#pragma once
// Box colliders and ray casts against a layer mask.
#include <optional>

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

class Physics {
public:
    // Nearest hit of enabled colliders on active nodes whose layer is in `layerMask`.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask = 0xffffffffu);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask = 0xffffffffu);
};

}  // namespace fx
