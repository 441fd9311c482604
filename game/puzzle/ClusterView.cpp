/*
 * Places a cluster of cubes in front of a camera and tells what the camera sees of them. `Fit`
 * measures once and computes its scale directly, while `FitInto` tries scales on the root itself
 * and measures each result, so the root passes through trial transforms before it settles. Both
 * fits and `ProjectedBounds` leave out blocks of color -1 and points that are not in front of the
 * camera. The visibility tests rest on bounding boxes and physics rays instead of the level data.
 */
#include "game/puzzle/ClusterView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/puzzle/LevelJson.h"

namespace clusterview {

void Fit(const fx::Camera& cam, fx::Node& root, const LevelJson& mapData, float margin) {
    if (mapData.blocks.empty()) return;
    // Measuring at scale 1 makes `m` below the final scale rather than a factor on the old one, so
    // repeated calls do not compound.
    root.setLocalScale(fx::vec3(1.0f));
    fx::vec2 mn(0.0f), mx(0.0f);
    bool any = false;
    for (const BlockData& b : mapData.blocks) {
        if (b.color == -1) continue;
        const fx::vec3 vp = cam.WorldToViewportPoint(root.TransformPoint(b.pos));
        if (vp.z <= 0.0f) continue;
        if (!any) {
            // The first point seeds the box; growing it from its zero start would always pull in
            // the viewport corner (0, 0).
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
    // Sums the screen offsets of the three half axes, which gives half the screen extent of one
    // turned cube, taken at the root's origin.
    for (const fx::vec3& axis : {fx::vec3(0.5f, 0, 0), fx::vec3(0, 0.5f, 0), fx::vec3(0, 0, 0.5f)}) {
        const fx::vec3 p = cam.WorldToViewportPoint(root.TransformPoint(axis));
        E += fx::vec2(std::abs(p.x - o.x), std::abs(p.y - o.y));
    }
    // The box so far spans cube centres, so half a cube is added at both ends. With centres 0.1
    // apart and E.x = 0.05, W.x is 0.2; a margin of 0.1 leaves 0.8, so the width alone would allow
    // scale 4.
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
    // `count` cannot be zero here, since `any` was set by a block that is counted too.
    c /= static_cast<float>(count);
    // Taken after the scale is set, because scaling about the root's origin moves the cubes'
    // centre and changes its depth.
    const fx::vec3 cw = root.TransformPoint(c);
    const float depth = cam.WorldToViewportPoint(cw).z;
    const fx::vec3 centre = cam.ViewportToWorldPoint({0.5f, 0.5f, depth});
    root.setPosition(root.position() + (centre - cw));
}

namespace {
// Calls `measure` at the root's rotation, or once at each turn about the vertical axis, and
// puts the rotation back.
template <class Measure>
void OverTurns(fx::Node& root, std::span<const float> turns, Measure&& measure) {
    // A list that is not empty measures just its own turns, so the resting rotation counts only
    // when the list holds 0.
    if (turns.empty()) return measure();
    const fx::quat base = root.localRotation();
    for (float deg : turns) {
        // Each turn starts from `base`, so 90 followed by 180 measures those two angles and not
        // 270. Multiplying on the right turns about the root's own vertical axis.
        root.setLocalRotation(base * fx::AngleAxis(glm::radians(deg), fx::vec3(0, 1, 0)));
        measure();
    }
    root.setLocalRotation(base);
}
}  // namespace

bool ProjectedBounds(const fx::Camera& cam, fx::Node& root, const LevelJson& level, std::span<const float> turns,
                     fx::Rect& out) {
    // Shared by all turns, so `out` grows into the union of their boxes. It stays unwritten when
    // no corner is in front of the camera.
    bool any = false;
    auto measure = [&] {
        for (const BlockData& b : level.blocks) {
            if (b.color == -1) continue;
            for (int k = 0; k < 8; ++k) {
                // The three bits of `k` choose the signs: k = 5 gives (+0.5, -0.5, +0.5).
                const fx::vec3 corner = b.pos + fx::vec3(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f);
                const fx::vec3 vp = cam.WorldToViewportPoint(root.TransformPoint(corner));
                if (vp.z <= 0.0f) continue;
                const fx::vec2 p(vp);
                out.min = any ? glm::min(out.min, p) : p;
                out.max = any ? glm::max(out.max, p) : p;
                any = true;
            }
        }
    };
    OverTurns(root, turns, measure);
    return any;
}

void FitInto(const fx::Camera& cam, fx::Node& root, const LevelJson& level, const fx::Rect& band, float margin,
             std::span<const float> turns, float minScale, float maxScale) {
    // The margin is the same number of pixels on every side, whatever the band's shape.
    const float aspect = std::max(cam.aspect(), 1e-3f);
    const float shorter = std::min(1.0f, aspect);
    // At aspect 0.5 a margin of 0.1 becomes 0.1 of the width and 0.05 of the height, which is 100
    // pixels each on a 1000 by 2000 view.
    const fx::vec2 inset(margin * shorter / aspect, margin * shorter);
    fx::Rect target{band.min + inset, band.max - inset};
    // A margin that eats up the band is dropped; a band that is itself too small leaves the root
    // as it was.
    if (target.size().x < 0.01f || target.size().y < 0.01f) target = band;
    if (target.size().x < 0.01f || target.size().y < 0.01f) return;
    // Neighbouring cubes share corners: measure each corner once.
    LevelJson corners;
    {
        std::vector<glm::ivec3> seen;
        fx::vec3 centre(0.0f);
        int count = 0;
        for (const BlockData& b : level.blocks) {
            if (b.color == -1) continue;
            centre += b.pos;
            ++count;
            for (int k = 0; k < 8; ++k) {
                const fx::vec3 c = b.pos + fx::vec3(k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f);
                // Quarter units as integers make shared corners compare equal: cubes at x = 1 and
                // x = 2 both give 1.5, stored as 6. Positions off the quarter grid are rounded to
                // it.
                seen.push_back(glm::ivec3(glm::round(c * 4.0f)));
            }
        }
        if (count == 0) return;
        std::sort(seen.begin(), seen.end(), [](const glm::ivec3& a, const glm::ivec3& b) {
            return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
        });
        // `unique` drops only adjacent duplicates, hence the sort before it.
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (const glm::ivec3& c : seen) corners.blocks.push_back({fx::vec3(c) / 4.0f, 0, 0, 0});
        corners.blocks.push_back({centre / static_cast<float>(count), -1, 0, 0});  // the pivot, last
    }
    const fx::vec3 pivot = corners.blocks.back().pos;
    // The pivot must leave the list, because `bounds` measures every entry without looking at its
    // color.
    corners.blocks.pop_back();
    auto bounds = [&](fx::Rect& box) {
        box = {};
        bool any = false;
        auto measure = [&] {
            for (const BlockData& b : corners.blocks) {
                const fx::vec3 vp = cam.WorldToViewportPoint(root.TransformPoint(b.pos));
                if (vp.z <= 0.0f) continue;
                box.min = any ? glm::min(box.min, fx::vec2(vp)) : fx::vec2(vp);
                box.max = any ? glm::max(box.max, fx::vec2(vp)) : fx::vec2(vp);
                any = true;
            }
        };
        OverTurns(root, turns, measure);
        // Refusing a flat box keeps the divisions by its size valid.
        return any && box.size().x > 1e-6f && box.size().y > 1e-6f;
    };
    // At one scale (about the cubes' centre, keeping its distance from the camera): slide the box
    // into the middle of the target and tell how much of the target it needs.
    auto tryScale = [&](float scale, float& need) {
        const fx::vec3 c = root.TransformPoint(pivot);
        // Relative to the scale the previous trial left. Stretching the root's offset from the
        // pivot by the same factor keeps the pivot in place: from scale 1 to 2, an offset of 3
        // becomes 6.
        const float k = scale / root.localScale().x;
        const fx::vec3 origin = root.position();
        root.setLocalScale(fx::vec3(scale));
        root.setPosition(c + (origin - c) * k);
        fx::vec2 gain(1.0f), asked(0.0f), last(0.0f);
        fx::Rect box;
        for (int round = 0; round < 8; ++round) {
            if (!bounds(box)) return false;
            // The box's corners lie nearer or farther than the centre, so a slide moves the box by
            // a little more or less than asked: learn that ratio from the last slide.
            if (round > 0)
                for (int i = 0; i < 2; ++i)
                    if (std::abs(asked[i]) > 1e-6f) gain[i] = std::clamp((box.center()[i] - last[i]) / asked[i], 0.25f, 4.0f);
            const fx::vec2 off = target.center() - box.center();
            if (glm::length(off) < 1e-4f) break;
            // If asking for 0.1 moved the box by 0.11, the gain is 1.1, and a remaining 0.055 is
            // asked for as 0.05.
            asked = off / gain;
            last = box.center();
            const float depth = cam.WorldToViewportPoint(root.TransformPoint(pivot)).z;
            if (depth <= 0.0f) return false;
            // Both points lie at the pivot's depth, which turns the wanted viewport shift into a
            // world shift there.
            const fx::vec3 from = cam.ViewportToWorldPoint(fx::vec3(box.center(), depth));
            const fx::vec3 to = cam.ViewportToWorldPoint(fx::vec3(box.center() + asked, depth));
            root.setPosition(root.position() + (to - from));
        }
        // The loop may end on a slide that has not been measured yet.
        if (!bounds(box)) return false;
        // Above 1 the box is too large: 0.6 by 0.4 in a target of 0.5 by 0.5 needs 1.2.
        need = std::max(box.size().x / target.size().x, box.size().y / target.size().y);
        return true;
    };
    fx::Rect box;
    if (!bounds(box)) return;
    const fx::vec2 size = box.size();
    const float guess = std::clamp(root.localScale().x * std::min(target.size().x / size.x, target.size().y / size.y), minScale, maxScale);
    // The box grows with the scale, a little faster than in step under perspective: bracket the
    // largest scale that fits, then halve the bracket.
    float need = 0.0f;
    if (!tryScale(guess, need)) return;
    float lo = guess, hi = guess;
    if (need <= 1.0f) {
        while (hi < maxScale && need <= 1.0f) {
            lo = hi;
            hi = std::min(hi * 1.25f, maxScale);
            if (!tryScale(hi, need)) return;
        }
        // The largest allowed scale fits, so the bracket closes and the halving below is skipped.
        if (need <= 1.0f) lo = hi;
    } else {
        while (lo > minScale && need > 1.0f) {
            hi = lo;
            lo = std::max(lo / 1.25f, minScale);
            if (!tryScale(lo, need)) return;
        }
    }
    // The geometric mean halves the bracket's ratio, so a step of 1.25 is down to 1.0005 after
    // nine rounds.
    for (int i = 0; i < 12 && hi / lo > 1.0005f; ++i) {
        const float mid = std::sqrt(lo * hi);
        if (!tryScale(mid, need)) return;
        (need <= 1.0f ? lo : hi) = mid;
    }
    // The last trial may have been a scale that did not fit, so the root is put back to the lower
    // end.
    tryScale(lo, need);
}

bool InFrustum(const fx::Node& cubeObj, const std::array<fx::Plane, 6>& planes, float cubeSize) {
    fx::Renderer* r = cubeObj.getComponentInChildren<fx::Renderer>(false);
    // The fallback box takes half sizes, hence half of `cubeSize`.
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
    // A cube at the camera's own position gets a zero direction instead of a division by zero.
    const fx::vec3 u = d > 0.00001f ? (p - o) / d : fx::vec3(0.0f);
    const fx::Ray ray{o, u};
    auto hit = fx::Physics::Raycast(*scene, ray, d + 1.0f, layer);
    if (!hit) return false;
    if (hit->node == cubeObj || hit->node->isChildOf(cubeObj)) return false;
    // Distances run to the cube's centre, and a hit must be more than 0.1 nearer: with the cube at
    // 10, a hit at 9.8 hides it and one at 9.95 does not.
    return hit->distance < d - 0.1f;
}

}  // namespace clusterview
