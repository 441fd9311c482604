/*
 * Starts engine tweens on a cube's node and returns at once; whatever must follow runs in a
 * completion callback. Targets are local to the parent, so FlyAway first turns its world direction
 * into the new parent's space. Spawn and Bump ignore a null node, while ToRest and FlyAway need a
 * live one.
 */
#include "game/puzzle/CubeAnims.h"

#include <algorithm>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace cubeanim {

void Spawn(fx::Node* t, fx::vec3 P, fx::Random& rng, std::function<void()> onDone) {
    if (!t) return;
    const float r = glm::length(P);
    t->setLocalPosition(r > 0.001f ? P * 4.0f : fx::vec3(0.0f, 4.0f * r, 0.0f));
    t->setLocalScale(fx::vec3(0.3f));
    const float ex = rng.range(-180.0f, 180.0f), ey = rng.range(-180.0f, 180.0f), ez = rng.range(-180.0f, 180.0f);
    t->setLocalEulerAngles({ex, ey, ez});
    fx::tw::LocalMove(t, P, 0.6f).SetEase(fx::Ease::OutQuad);
    fx::tw::Scale(t, fx::vec3(1.0f), 0.6f).SetEase(fx::Ease::OutQuad);
    // All three tweens last 0.6 s, so the end of this one stands for the whole landing.
    fx::tw::LocalRotate(t, fx::vec3(0.0f), 0.6f, fx::RotateMode::Fast).SetEase(fx::Ease::OutQuad).OnComplete([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

void Bump(fx::Node* obj, fx::vec3 H, fx::vec3 v, float distance, float cd, float b) {
    if (!obj) return;
    const float gap = std::max(0.0f, distance - 1.0f);
    fx::SequenceHandle seq = fx::tw::Sequence();
    seq.Insert(0.0f, fx::tw::Scale(obj, 0.95f, 0.2f * cd).SetEase(fx::Ease::InSine));
    seq.Insert(0.2f * cd, fx::tw::Scale(obj, 1.06f, 0.25f * cd).SetEase(fx::Ease::OutSine));
    seq.Insert(0.45f * cd, fx::tw::Scale(obj, fx::vec3(1.0f), 0.55f * cd).SetEase(fx::Ease::OutSine));
    // The moves start after the run-up. With distance 3 and cd 1 the gap is 2: run-up until 0.12
    // s, overshoot until 0.32 s, home at 1.32 s, while the scale has settled at 1 s.
    float t = 0.0f;
    if (gap > 0.01f) {
        seq.Insert(0.0f, fx::tw::LocalMove(obj, H + gap * v, 0.06f * gap).SetEase(fx::Ease::OutQuad));
        t = 0.06f * gap;
    }
    seq.Insert(t, fx::tw::LocalMove(obj, H + gap * v + b * v, 0.2f * cd).SetEase(fx::Ease::InSine));
    seq.Insert(t + 0.2f * cd, fx::tw::LocalMove(obj, H, cd).SetEase(fx::Ease::OutCubic));
    seq.SetTarget(obj).SetLink(obj);
}

void ToRest(fx::Node* obj, fx::vec3 home) {
    // Kill first, or a running tween would overwrite the pose set below. Rotation is left as it
    // is.
    fx::tw::KillTarget(obj, false);
    obj->setLocalPosition(home);
    obj->setLocalScale(fx::vec3(1.0f));
}

void RunInto(fx::Node* obj, fx::vec3 stop, std::function<void()> onDone) {
    fx::tw::LocalMove(obj, stop, 0.1f).OnComplete([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

std::vector<int> ShuffledOrder(int count, fx::Random& rng) {
    std::vector<int> v(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = i;
    // The upper bound is exclusive, so i + 1 lets an entry keep its place.
    for (int i = count - 1; i >= 1; --i) std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(rng.range(0, i + 1))]);
    return v;
}

void FlyAway(fx::Node* obj, fx::Node* area, fx::vec3 worldDir) {
    const fx::vec3 worldPos = obj->position();
    const fx::vec3 worldScale = obj->lossyScale();
    obj->setParent(area, true);
    obj->setPosition(worldPos);
    // World scale becomes local scale, which keeps the size only under an unscaled area.
    obj->setLocalScale(worldScale);
    const fx::vec3 localDir = area ? glm::inverse(area->rotation()) * worldDir : worldDir;
    // Held weakly, as the node may be gone before the flight ends.
    const fx::Weak<fx::Node> wobj(obj);
    fx::tw::LocalMove(obj, obj->localPosition() + 30.0f * localDir, 1.8f).SetEase(fx::Ease::Linear).OnComplete([wobj] {
        if (fx::Node* n = wobj.get()) n->scene()->destroy(n);
    });
}

}  // namespace cubeanim
