#include "game/puzzle/ClusterView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/puzzle/LevelJson.h"

namespace clusterview {

void Fit(const fx::Camera& cam, fx::Node& root, const LevelJson& mapData, float margin) {
    if (mapData.blocks.empty()) return;
    root.setLocalScale(fx::vec3(1.0f));
    fx::vec2 mn(0.0f), mx(0.0f);
    bool any = false;
    for (const BlockData& b : mapData.blocks) {
        if (b.color == -1) continue;
        const fx::vec3 vp = cam.WorldToViewportPoint(root.TransformPoint(b.pos));
        if (vp.z <= 0.0f) continue;
        if (!any) {
            mn = mx = fx::vec2(vp);
            any = true;
        } else {
            mn = glm::min(mn, fx::vec2(vp));
            mx = glm::max(mx, fx::vec2(vp));
        }
    }
    if (!any) return;
    const fx::vec3 o = cam.WorldToViewportPoint(root.TransformPoint(fx::vec3(0.0f)));
    fx::vec2 E(0.0f);
    for (const fx::vec3& axis : {fx::vec3(0.5f, 0, 0), fx::vec3(0, 0.5f, 0), fx::vec3(0, 0, 0.5f)}) {
        const fx::vec3 p = cam.WorldToViewportPoint(root.TransformPoint(axis));
        E += fx::vec2(std::abs(p.x - o.x), std::abs(p.y - o.y));
    }
    const fx::vec2 W = (mx - mn) + 2.0f * E;
    if (W.x < 0.001f || W.y < 0.001f) return;
    const float avail = 1.0f - 2.0f * margin;
    const float m = std::clamp(std::min(avail / W.x, avail / W.y), 0.05f, 5.0f);
    root.setLocalScale(fx::vec3(m));
    fx::vec3 c(0.0f);
    int count = 0;
    for (const BlockData& b : mapData.blocks)
        if (b.color != -1) {
            c += b.pos;
            ++count;
        }
    c /= static_cast<float>(count);
    const fx::vec3 cw = root.TransformPoint(c);
    const float depth = cam.WorldToViewportPoint(cw).z;
    const fx::vec3 centre = cam.ViewportToWorldPoint({0.5f, 0.5f, depth});
    root.setPosition(root.position() + (centre - cw));
}

bool InFrustum(const fx::Node& cubeObj, const std::array<fx::Plane, 6>& planes, float cubeSize) {
    fx::Renderer* r = cubeObj.getComponentInChildren<fx::Renderer>(false);
    const fx::Bounds box = r ? r->worldBounds() : fx::Bounds{cubeObj.position(), fx::vec3(cubeSize * 0.5f)};
    return fx::TestPlanesAABB(planes, box);
}

bool InView(const fx::Camera* cam, const fx::Node* cubeObj, float cubeSize) {
    return cam && cubeObj && InFrustum(*cubeObj, cam->FrustumPlanes(), cubeSize);
}

fx::Node* Under(fx::Scene* scene, const fx::Camera* cam, fx::vec2 screen, float distance, uint32_t layer) {
    if (!scene || !cam) return nullptr;
    auto hit = fx::Physics::Raycast(*scene, cam->ScreenPointToRay(screen), distance, layer);
    return hit ? hit->node : nullptr;
}

bool Occluded(fx::Scene* scene, const fx::Camera* cam, fx::Node* cubeObj, uint32_t layer) {
    if (!cam || !cubeObj || !scene) return false;
    const fx::vec3 o = cam->node()->position();
    const fx::vec3 p = cubeObj->position();
    const float d = glm::distance(o, p);
    const fx::vec3 u = d > 0.00001f ? (p - o) / d : fx::vec3(0.0f);
    const fx::Ray ray{o, u};
    auto hit = fx::Physics::Raycast(*scene, ray, d + 1.0f, layer);
    if (!hit) return false;
    if (hit->node == cubeObj || hit->node->isChildOf(cubeObj)) return false;
    return hit->distance < d - 0.1f;
}

}  // namespace clusterview
