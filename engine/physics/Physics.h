#pragma once
// Box colliders and ray casts against a layer mask.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fx {

class Node;
class Scene;

class BoxCollider : public Component {
    FX_COMPONENT(BoxCollider, Component)

public:
    vec3 center() const { return center_; }
    vec3 size() const { return size_; }
    void setCenter(const vec3& c);
    void setSize(const vec3& s);

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;

private:
    vec3 center_{0.0f};
    vec3 size_{1.0f};
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    // Nearest hit of enabled colliders on active nodes whose layer is in `layerMask`; between
    // equally near hits, the collider registered first.
    static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask = 0xffffffffu);
};

}  // namespace fx
