#pragma once
// The CPU half of drawing the 3D scene: walks the mesh renderers once per frame and packs one
// instance record per visible renderer, grouped by mesh. Materials travel in the instance
// record, so every material of a mesh shares one instanced draw. No GL here, so that the
// traversal can be measured and tested without a display.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace fx {
class Scene;
class Camera;
}  // namespace fx

namespace fx::gl {

enum class MeshId : int { ArrowCube = 0, Cube, Sphere, Quad, Count };
constexpr int kMeshCount = static_cast<int>(MeshId::Count);

// Laid out as the vertex shader's per-instance attributes.
struct InstanceData {
    mat4 model;
    vec4 color;
    vec4 accent;
    vec4 params;  // x emission, y outline (0 or 1)
};
static_assert(sizeof(InstanceData) == 28 * sizeof(float), "instance record must stay tightly packed");

struct MeshBatches {
    std::array<std::vector<InstanceData>, kMeshCount> instances;
    size_t outlined = 0;  // instances with the outline bit
    size_t culled = 0;    // outside the view
    void clear() {
        for (auto& v : instances) v.clear();
        outlined = culled = 0;
    }
    size_t total() const {
        size_t n = 0;
        for (const auto& v : instances) n += v.size();
        return n;
    }
};

MeshId MeshFromName(const char* name, size_t length);

// Fills `out` with every active mesh renderer that the camera sees.
void CollectMeshBatches(const Scene& scene, const Camera& camera, MeshBatches& out);

}  // namespace fx::gl
