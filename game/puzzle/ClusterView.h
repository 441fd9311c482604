#pragma once
// How the cluster meets the camera: the fit of a level's cubes into the view, and whether a cube
// is in the view and not hidden behind another. Geometry only; the controller holds the settings.
#include <array>
#include <span>

#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/ui/UI.h"

struct LevelJson;
namespace fx {
class Node;
class Scene;
}  // namespace fx

namespace clusterview {

// Scales `root` so that the level's ordinary cubes (their cells plus half a cube on each side)
// fill the viewport less `margin` on every side, and moves it so that their centre sits in the
// middle of the view at its own depth.
void Fit(const fx::Camera& cam, fx::Node& root, const LevelJson& level, float margin);

// The viewport box (0 to 1 across the view) of every corner of the level's ordinary cubes under
// `root`, at the root's rotation and at each of `turns` about the root's vertical axis (degrees);
// false when no corner lies in front of the camera.
bool ProjectedBounds(const fx::Camera& cam, fx::Node& root, const LevelJson& level,
                     std::span<const float> turns, fx::Rect& out);

// Scales and moves `root` so that the level's ProjectedBounds lie inside `band` (a viewport
// rectangle) less `margin` (a fraction of the view's shorter side) on every side, centred in it.
// The scale stays within `minScale` to `maxScale`. The cubes' own cells, not their centres, are
// measured, with the rotation the root has, so a turned cluster is fitted as it is shown.
void FitInto(const fx::Camera& cam, fx::Node& root, const LevelJson& level, const fx::Rect& band, float margin,
             std::span<const float> turns = {}, float minScale = 0.05f, float maxScale = 5.0f);

// The cube's box (its first active renderer's, else `cubeSize` wide around its position) meets
// the view.
bool InFrustum(const fx::Node& cubeObj, const std::array<fx::Plane, 6>& planes, float cubeSize);

// InFrustum with the camera's planes; false without a camera or a cube.
bool InView(const fx::Camera* cam, const fx::Node* cubeObj, float cubeSize);

// Something on `layer` other than the cube or its children lies between the camera and the cube;
// false without a scene, a camera or a cube.
bool Occluded(fx::Scene* scene, const fx::Camera* cam, fx::Node* cubeObj, uint32_t layer);

// The nearest collider on `layer` under a screen point (pixels), within `distance`; none without
// a scene or a camera.
fx::Node* Under(fx::Scene* scene, const fx::Camera* cam, fx::vec2 screen, float distance, uint32_t layer);

}  // namespace clusterview
