#pragma once
// Packs the frame's mesh instances into one record per instance, grouped by mesh, laid out as
// the vertex shader's per-instance attributes. Materials travel in the record, so every
// material of a mesh shares one instanced draw. No GL here, so that the packing can be measured
// and tested without a display.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawData.h"

namespace fx::gl {

using fx::kMeshCount;
using fx::MeshId;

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

void PackMeshBatches(const DrawData& frame, MeshBatches& out);

}  // namespace fx::gl
