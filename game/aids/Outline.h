#pragma once
// The outline bit: the outline renderer draws every mesh whose rendering-layer mask holds bit 7.
// The hint and the bomb set and clear only that bit.
#include <cstdint>
#include <vector>

#include "engine/render/Render.h"
#include "engine/scene/Node.h"

namespace outline {
constexpr int outlineLayerIndex = 7;
constexpr uint32_t kBit = 1u << outlineLayerIndex;
static_assert(kBit == fx::Renderer::kOutlineBit);

// Mesh renderers of the node and its children, inactive ones included.
inline std::vector<fx::MeshRenderer*> MeshRenderers(const fx::Node* n) {
    std::vector<fx::MeshRenderer*> out;
    if (n) n->getComponentsInChildren<fx::MeshRenderer>(out, true);
    return out;
}

inline void Set(const fx::Node* n, bool show) {
    for (fx::MeshRenderer* r : MeshRenderers(n)) r->renderingLayerMask = show ? r->renderingLayerMask | kBit : r->renderingLayerMask & ~kBit;
}
}  // namespace outline
