#pragma once
// How the cluster meets the camera: the fit of a level's cubes into the view, and whether a cube
// is in the view and not hidden behind another. Geometry only; the controller holds the settings.
#include <array>

#include "engine/camera/Camera.h"
#include "engine/math/Math.h"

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
