#pragma once
// Turns fingers and the mouse into turning, coasting, zooming, twisting and sliding of the cluster,
// and short presses into taps for the puzzle controller.
#include <map>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class CubeGameManager;
struct UEvent;

class TouchController : public fx::Component {
public:
    // ---- settings
    fx::Weak<fx::Node> cubeNode;
    float rotationSpeed = 0.3f;
    float inertiaDecay = 0.9f;
    float minVelocity = 0.4f;
    // Distances and speeds count in points (device pixels / the display's pixel ratio), so that a
    // finger's tap and turn feel the same on every screen; taps still land on the pixel.
    float rotationThreshold = 10.0f;
    float dragSensitivity = 0.01f;
    float maxX = 4.0f;
    float maxY = 6.0f;
    float zRotationSensitivity = 1.0f;
    float mouseWheelSensitivity = 0.05f;
    bool enableMouseDrag = true;
    fx::Weak<CubeGameManager> cubeGameManager;
    bool enableCubeClick = true;
    static constexpr int MAX_DELTA_FRAMES = 5;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // The settings' drag-speed slider moved: the turn speed follows it (0.5x to 2x the set one).
    void OnRefreshDragSpeed();
    void SetCubeClickEnabled(bool enabled) { enableCubeClick = enabled; }
    void ResetTouchState();

    // Read-only views of the gesture state (tests).
    bool IsInertiaRotating() const { return isInertiaRotating; }
    bool HasRotated() const { return hasRotated; }
    std::optional<int> CurrentTouchID() const { return currentTouchID; }

    void RotateCubeNode(fx::vec2 delta);
    void ScaleCubeNode(float factor);

private:
    float baseRotationSpeed_ = -1.0f;  // rotationSpeed as set, before the slider scales it
    bool listening_ = false;
    void OnDragSpeedEvent(UEvent&);
    void HandleMouse(const fx::Input& in);
    void HandleTouches(const fx::Input& in);
    void OnMouseDragStart(fx::vec2 pos);
    void OnMouseDragMove(fx::vec2 pos);
    void OnMouseDragEnd(fx::vec2 pos);
    void OnTouchStart(const fx::Touch& t);
    void OnTouchMove(const fx::Touch& t);
    void OnTouchEnd(const fx::Touch& t);
    void InitTwoFingerGesture(const fx::Touch& t1, const fx::Touch& t2);
    void ProcessTwoFingerGesture(const fx::Touch& t1, const fx::Touch& t2);
    void StartMouseInertiaRotation();
    void StartTouchInertiaRotation();
    void UpdateInertiaRotation();
    void StopInertiaRotation();
    void HandleCubeClick(fx::vec2 pos);
    static void PushDelta(std::vector<fx::vec2>& list, fx::vec2 d);
    static fx::vec2 Mean(const std::vector<fx::vec2>& list);

    // Zoom limits as factors of the scale the level was fitted to.
    float minScale = 0.5f;
    float maxScale = 2.5f;

    std::vector<std::pair<int, fx::Touch>> activeTouches;  // finger id -> touch, in list order
    bool hasRotated = false;
    fx::vec2 touchStartPos{0.0f};
    std::optional<int> currentTouchID;
    fx::vec2 rotationVelocity{0.0f};
    bool isInertiaRotating = false;
    std::vector<fx::vec2> recentDeltas, mouseRecentDeltas;
    float lastTouchDistance = 0.0f;
    fx::vec2 lastTouchCenter{0.0f}, lastTouch1Pos{0.0f}, lastTouch2Pos{0.0f};
    bool isMouseDragging = false;
    fx::vec2 lastMousePos{0.0f};
    bool isDraggingFromUI = false;
    float pointsPerPixel_ = 1.0f;  // this frame's 1 / pixel ratio
    fx::vec2 Pt(fx::vec2 pixels) const { return pixels * pointsPerPixel_; }
};
