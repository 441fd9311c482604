#pragma once
// The piece on every cube of a cluster: direction, home position, colour, red flash and trail.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Component.h"
#include "engine/time/Timers.h"

class Cube : public fx::Component {
public:
    bool IsProps = false;
    int Direction = 0;
    fx::vec3 OriginalPosition{0.0f};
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
