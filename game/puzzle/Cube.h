#pragma once
// The piece on every cube of a cluster: direction, home position, colour, red flash and trail.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Component.h"
#include "engine/time/Timers.h"

// A cube's home position. It reads as a plain vector; assigning it (the only way it changes: the
// compound operators are gone) moves a process-wide count, so that an index of home positions
// knows in O(1) whether it is still exact.
class HomePosition : public fx::vec3 {
public:
    HomePosition() : fx::vec3(0.0f) {}
    HomePosition(const fx::vec3& v) : fx::vec3(v) {}  // NOLINT: reads and converts like a vector
    HomePosition(const HomePosition& o) : fx::vec3(o) {}
    HomePosition& operator=(const fx::vec3& v) {
        fx::vec3::operator=(v);
        Touch();
        return *this;
    }
    HomePosition& operator=(const HomePosition& o) { return *this = static_cast<const fx::vec3&>(o); }
    template <class T> HomePosition& operator+=(const T&) = delete;
    template <class T> HomePosition& operator-=(const T&) = delete;
    template <class T> HomePosition& operator*=(const T&) = delete;
    template <class T> HomePosition& operator/=(const T&) = delete;
    static uint64_t Generation();

private:
    static void Touch();
};

class Cube : public fx::Component {
public:
    bool IsProps = false;
    int Direction = 0;
    HomePosition OriginalPosition;
    int ColorIndex = 0;
    std::vector<fx::MaterialPtr> ColorMaterials;
    fx::MaterialPtr RedMtl;

    static const fx::quat DIR_ROTATIONS[6];
    static const fx::vec3 DIR_LOCAL_VECS[6];
    static int ClampDir(int dir) { return dir < 0 ? 0 : dir > 5 ? 5 : dir; }

    void Init(int dir);
    void SetColor(int idx);
    void FlashRed(float duration);
    void ResetVisual();
    void PlayClickEffect();
    fx::vec3 GetWorldFlyDirection() const;

    // The renderer whose material is swapped: the first one in the hierarchy (root first, then
    // children depth-first, inactive objects skipped).
    fx::Renderer* GetRenderer() const;

    void OnDestroy() override;

private:
    fx::TimerHandle _flashTween;
};
