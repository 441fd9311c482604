/*
 * Regroups the frame's instances by mesh into a reusable set of batches, keeping frame order
 * within each mesh.
 */
#include "backends/gl/scene_batches.h"

namespace fx::gl {

void PackMeshBatches(const DrawData& frame, MeshBatches& out) {
    out.clear();
    out.culled = frame.culled;
    // One mesh may take every instance, so each list reserves the full count.
    for (auto& v : out.instances) v.reserve(frame.meshes.size());
    for (const MeshInstance& m : frame.meshes) {
        const bool outline = m.outlined();
        out.instances[static_cast<size_t>(m.mesh)].push_back({m.model, m.color, m.accent, vec4(m.emission, outline ? 1.0f : 0.0f, 0.0f, 0.0f)});
        if (outline) ++out.outlined;
    }
}

}  // namespace fx::gl
