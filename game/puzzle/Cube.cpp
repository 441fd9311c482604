/*
 * Gives a cube its arrow, color, red flash and click trail, and keeps the process-wide count
 * behind `HomePosition`. `ColorIndex` is the state a flash returns to: `FlashRed` swaps the
 * material and starts a timer, whose callback restores the color through `ResetVisual`. Stopping
 * that timer is part of each new flash, each reset and the cube's destruction.
 */
#include "game/puzzle/Cube.h"

#include <algorithm>
#include <atomic>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "game/puzzle/Board.h"

namespace {
// Relaxed order suffices for a bare count, but seeing a new value does not promise that another
// thread's other writes are visible.
std::atomic<uint64_t> g_homeGeneration{0};
}  // namespace

uint64_t HomePosition::Generation() { return g_homeGeneration.load(std::memory_order_relaxed); }
void HomePosition::Touch() { g_homeGeneration.fetch_add(1, std::memory_order_relaxed); }

// Each entry turns (0, 1, 0) onto the vector of the same index below, so both tables must keep one
// order: 90 degrees about z gives (-1, 0, 0), entry 2.
const fx::quat Cube::DIR_ROTATIONS[6] = {fx::EulerDeg(0, 0, 0),  fx::EulerDeg(180, 0, 0), fx::EulerDeg(0, 0, 90),
                                         fx::EulerDeg(0, 0, -90), fx::EulerDeg(90, 0, 0),  fx::EulerDeg(-90, 0, 0)};
const fx::vec3 Cube::DIR_LOCAL_VECS[6] = {Board::DirectionVector(0), Board::DirectionVector(1), Board::DirectionVector(2),
                                         Board::DirectionVector(3), Board::DirectionVector(4), Board::DirectionVector(5)};

void Cube::Init(int dir) {
    Direction = dir;
    fx::Node* arrow = node()->childCount() > 0 ? node()->child(0) : node();
    arrow->setLocalRotation(DIR_ROTATIONS[ClampDir(dir)]);
}

fx::Renderer* Cube::GetRenderer() const { return node()->getComponentInChildren<fx::Renderer>(false); }

void Cube::SetColor(int idx) {
    ColorIndex = idx;
    if (ColorMaterials.empty()) return;
    if (fx::Renderer* r = GetRenderer()) {
        // Only the lookup is clamped: index 7 with five materials shows the last one, while
        // `ColorIndex` keeps 7.
        const int i = std::clamp(idx, 0, static_cast<int>(ColorMaterials.size()) - 1);
        r->sharedMaterial = ColorMaterials[static_cast<size_t>(i)];
    }
}

void Cube::FlashRed(float duration) {
    fx::Renderer* r = GetRenderer();
    if (!r || !RedMtl) return;
    // Without this, a second flash would be cut short by the first one's timer.
    _flashTween.kill();
    r->sharedMaterial = RedMtl;
    fx::Weak<Cube> self(this);
    // Bound to the node: a cube destroyed while red simply never gets the callback.
    _flashTween = app()->timers().after(
        duration,
        [self] {
            if (Cube* c = self.get()) c->ResetVisual();
        },
        fx::TimeKind::Real, node());
}

void Cube::ResetVisual() {
    _flashTween.kill();
    _flashTween = {};
    if (ColorMaterials.empty()) return;
    if (fx::Renderer* r = GetRenderer()) {
        const int i = std::clamp(ColorIndex, 0, static_cast<int>(ColorMaterials.size()) - 1);
        r->sharedMaterial = ColorMaterials[static_cast<size_t>(i)];
    }
}

void Cube::PlayClickEffect() {
    fx::Node* trail = nullptr;
    for (size_t i = 0; i < node()->childCount(); ++i)
        if (node()->child(i)->name == "Trail") {
            trail = node()->child(i);
            break;
        }
    if (!trail) return;
    trail->setActive(true);
    auto* t = trail->getComponent<fx::TrailRenderer>();
    if (!t) return;
    t->camera = node()->scene() ? fx::Camera::main(*node()->scene()) : nullptr;
    // Child 0 exists, since the trail found above is itself a child.
    t->target = node()->child(0);
    t->time = 0.2f;
    t->bufferSize = 512;
    t->emitting = true;
    t->Clear();
}

fx::vec3 Cube::GetWorldFlyDirection() const {
    const fx::vec3 local = DIR_LOCAL_VECS[ClampDir(Direction)];
    const fx::Node* parent = node()->parent();
    // Applies the parent's rotation alone, so its scale does not change the vector's length.
    return parent ? parent->rotation() * local : local;
}

void Cube::OnDestroy() { _flashTween.kill(); }
