#include "backends/gl/scene_batches.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx::gl {

MeshId MeshFromName(const char* name, size_t length) {
    auto is = [&](const char* s) { return std::strlen(s) == length && std::memcmp(s, name, length) == 0; };
    if (is("ArrowCube")) return MeshId::ArrowCube;
    if (is("Cube")) return MeshId::Cube;
    if (is("Sphere")) return MeshId::Sphere;
    if (is("Quad")) return MeshId::Quad;
    return MeshId::Cube;  // unknown meshes still show where they are
}

void CollectMeshBatches(const Scene& scene, const Camera& camera, MeshBatches& out) {
    out.clear();
    static const Material kDefault{"Default", vec4(0.75f, 0.75f, 0.78f, 1.0f), vec4(1.0f), 0.0f};
    const auto planes = camera.FrustumPlanes();
    const uint32_t cullingMask = camera.cullingMask;
    const auto& renderers = scene.registry<MeshRenderer>();
    for (auto& v : out.instances) v.reserve(renderers.size());

    for (const MeshRenderer* r : renderers) {
        const Node* n = r->node();
        if (!n || !r->isActiveAndEnabled()) continue;
        if (!(cullingMask & (1u << (static_cast<uint32_t>(n->layer) & 31u)))) continue;
        const mat4 model = glm::scale(n->localToWorld() * glm::translate(mat4(1.0f), r->localBounds.center), r->localBounds.extents * 2.0f);
        // Sphere test against the frustum: cheaper than the box and good enough to drop far-off cubes.
        const vec3 c(model[3]);
        const float sx = glm::length(vec3(model[0])), sy = glm::length(vec3(model[1])), sz = glm::length(vec3(model[2]));
        const float radius = 0.5f * glm::length(vec3(sx, sy, sz));
        if (radius <= 1e-6f) continue;  // scaled to nothing
        bool inside = true;
        for (const Plane& p : planes)
            if (p.signedDistance(c) < -radius) {
                inside = false;
                break;
            }
        if (!inside) {
            ++out.culled;
            continue;
        }
        const Material& m = r->sharedMaterial ? *r->sharedMaterial : kDefault;
        const bool outline = (r->renderingLayerMask & Renderer::kOutlineBit) != 0;
        const MeshId id = MeshFromName(r->mesh.data(), r->mesh.size());
        out.instances[static_cast<size_t>(id)].push_back({model, m.color, m.accent, vec4(m.emission, outline ? 1.0f : 0.0f, 0.0f, 0.0f)});
        if (outline) ++out.outlined;
    }
}

}  // namespace fx::gl
