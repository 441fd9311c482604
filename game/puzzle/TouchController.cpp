/*
 * Each Update reads the frame's input, first settling whether a press belongs to the UI, then
 * passing it to the mouse handler, the touch handler and the coasting step in that order. One
 * finger or a mouse drag turns cubeNode, while two fingers twist it, zoom it and slide its parent.
 * Drag handlers store their last few turn deltas, and on release hasRotated decides between
 * coasting on the mean of those deltas and sending a click to the CubeGameManager. A new press
 * stops any coasting and drops the stored deltas.
 */
#include "game/puzzle/TouchController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "game/core/EventMgr.h"
#include "game/data/Constants.h"
#include "game/puzzle/CubeGameManager.h"

namespace {
// A stream drops trailing zeros, so 0.4f is logged as 0.4 where std::to_string would give
// 0.400000.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
float AngleOf(fx::vec2 v) { return fx::Atan2(v.y, v.x); }
}  // namespace

void TouchController::Start() {
    // The unscaled speed has to be saved before the refresh, which overwrites rotationSpeed; later
    // refreshes start from this base, so slider changes don't multiply up.
    baseRotationSpeed_ = rotationSpeed;
    OnRefreshDragSpeed();
    if (EventMgr::Instance) {
        EventMgr::Instance->AddEventListener(EventName::RefreshDragSpeed, EventListenerDelegate(this, &TouchController::OnDragSpeedEvent));
        listening_ = true;
    }
}

void TouchController::OnDestroy() {
    if (listening_ && EventMgr::Instance)
        EventMgr::Instance->RemoveEventListener(EventName::RefreshDragSpeed, EventListenerDelegate(this, &TouchController::OnDragSpeedEvent));
    listening_ = false;
}

void TouchController::OnDragSpeedEvent(UEvent&) { OnRefreshDragSpeed(); }

void TouchController::OnRefreshDragSpeed() {
    if (baseRotationSpeed_ < 0.0f) baseRotationSpeed_ = rotationSpeed;
    const float slider = std::clamp(Constants::dragSpeed, 0.0f, 1.0f);
    // The exponent runs from -1 to 1, so with a base of 0.3 a slider at 0 gives 0.15, at 0.5 gives
    // 0.3 and at 1 gives 0.6.
    rotationSpeed = baseRotationSpeed_ * fx::Exp2((slider - 0.5f) * 2.0f);
}

void TouchController::Update() {
    // Coasting also pauses here; its velocity is kept, so it can carry on once GameState is true
    // again.
    if (!Constants::GameState) return;
    fx::App* a = app();
    if (!a) return;
    const fx::Input& in = a->input();
    // A bad ratio has been told about where it came in; here it counts as 1.
    pointsPerPixel_ = std::isfinite(in.pixelRatio) && in.pixelRatio > 0.0f ? 1.0f / in.pixelRatio : 1.0f;
    const bool mousePress = in.GetMouseButtonDown(0);
    const bool touchPress = !in.touches.empty() && in.touches[0].phase == fx::TouchPhase::Began;
    // The UI test is made only on the frame of a press and its answer holds until the next press,
    // so a finger that lands on a button and slides off it doesn't start turning the cluster.
    if (mousePress || touchPress) {
        if (!in.hasEventSystem())
            isDraggingFromUI = false;
        else if (!in.touches.empty())
            isDraggingFromUI = in.IsPointerOverUI(in.touches[0].fingerId);
        else
            isDraggingFromUI = in.IsPointerOverUI(fx::Input::kMousePointer);
    }
    if (isDraggingFromUI) return;
    if (in.mousePresent) HandleMouse(in);
    // The second condition gives HandleTouches one more call after the input list has emptied, so
    // that it can clear last frame's touches.
    if (!in.touches.empty() || !activeTouches.empty()) HandleTouches(in);
    if (isInertiaRotating) UpdateInertiaRotation();
}

// ---------------------------------------------------------------- mouse

void TouchController::HandleMouse(const fx::Input& in) {
    const float wheel = in.scrollAxis();
    // Only the sign of the wheel counts: at a sensitivity of 0.05 a frame of scrolling scales by
    // 1.05 or 0.95, however far the wheel went. This comes before the drag check, so zooming works
    // with dragging off.
    if (std::abs(wheel) > 0.001f) ScaleCubeNode(wheel > 0 ? 1.0f + mouseWheelSensitivity : 1.0f - mouseWheelSensitivity);
    if (!enableMouseDrag) return;
    if (in.GetMouseButtonDown(0))
        OnMouseDragStart(in.mousePosition);
    else if (in.GetMouseButton(0) && isMouseDragging)
        OnMouseDragMove(in.mousePosition);
    else if (in.GetMouseButtonUp(0) && isMouseDragging)
        OnMouseDragEnd(in.mousePosition);
}

void TouchController::OnMouseDragStart(fx::vec2 pos) {
    StopInertiaRotation();
    isMouseDragging = true;
    lastMousePos = pos;
    hasRotated = false;
    mouseRecentDeltas.clear();
}

void TouchController::OnMouseDragMove(fx::vec2 pos) {
    const fx::vec2 moved = Pt(pos - lastMousePos);
    const fx::vec2 delta = moved * rotationSpeed;
    PushDelta(mouseRecentDeltas, delta);
    RotateCubeNode(delta);
    if (glm::length(moved) > rotationThreshold) hasRotated = true;
    lastMousePos = pos;
}

void TouchController::OnMouseDragEnd(fx::vec2 pos) {
    // A drag that counted as a turn never clicks as well; this must be read before hasRotated is
    // cleared below.
    if (hasRotated)
        StartMouseInertiaRotation();
    else if (enableCubeClick)
        HandleCubeClick(pos);
    isMouseDragging = false;
    hasRotated = false;
}

// ---------------------------------------------------------------- touches

void TouchController::HandleTouches(const fx::Input& in) {
    // Ended touches are handled before the list is rebuilt, so activeTouches still holds the
    // previous frame here: a size of 1 means this finger was alone. Lifting one of two fingers
    // therefore neither clicks nor starts coasting.
    for (const fx::Touch& t : in.touches) {
        if (activeTouches.size() == 1 && (t.phase == fx::TouchPhase::Ended || t.phase == fx::TouchPhase::Canceled) && currentTouchID &&
            t.fingerId == *currentTouchID)
            OnTouchEnd(t);
    }
    activeTouches.clear();
    for (const fx::Touch& t : in.touches) {
        if (t.phase != fx::TouchPhase::Began && t.phase != fx::TouchPhase::Moved && t.phase != fx::TouchPhase::Stationary) continue;
        bool replaced = false;
        // A finger id listed twice keeps one entry with the later data; otherwise one finger would
        // count as two and start a two-finger gesture.
        for (auto& [id, rec] : activeTouches)
            if (id == t.fingerId) {
                rec = t;
                replaced = true;
            }
        if (!replaced) activeTouches.emplace_back(t.fingerId, t);
    }
    if (activeTouches.size() == 1) {
        const fx::Touch& t = activeTouches[0].second;
        if (t.phase == fx::TouchPhase::Began)
            OnTouchStart(t);
        else if (t.phase == fx::TouchPhase::Moved)
            OnTouchMove(t);
    } else if (activeTouches.size() >= 2) {
        const fx::Touch& t1 = activeTouches[0].second;
        const fx::Touch& t2 = activeTouches[1].second;
        // When either finger has just landed, only the references are taken. Measuring at once
        // would compare against the positions of an earlier gesture and make the cluster jump.
        if (t1.phase == fx::TouchPhase::Began || t2.phase == fx::TouchPhase::Began)
            InitTwoFingerGesture(t1, t2);
        else if (t1.phase == fx::TouchPhase::Moved || t2.phase == fx::TouchPhase::Moved)
            ProcessTwoFingerGesture(t1, t2);
    }
}

void TouchController::OnTouchStart(const fx::Touch& t) {
    StopInertiaRotation();
    hasRotated = false;
    touchStartPos = t.position;
    currentTouchID = t.fingerId;
    recentDeltas.clear();
    rotationVelocity = fx::vec2(0.0f);
}

void TouchController::OnTouchMove(const fx::Touch& t) {
    if (!currentTouchID || t.fingerId != *currentTouchID) return;
    fx::vec2 d = Pt(t.deltaPosition);
    // A move event with almost no travel repeats the last delta instead of pulling the mean
    // towards zero. Stored deltas already include rotationSpeed, so it is divided out here and
    // multiplied back in below: a stored 3 at speed 0.3 is 10 points.
    if (glm::length(d) < 0.01f && !recentDeltas.empty()) d = recentDeltas.back() / rotationSpeed;
    PushDelta(recentDeltas, d * rotationSpeed);
    RotateCubeNode(d * rotationSpeed);
    // Measured from where the finger landed, so small moves add up. At a pixel ratio of 2, a
    // threshold of 10 points means more than 20 pixels.
    if (glm::distance(Pt(touchStartPos), Pt(t.position)) > rotationThreshold) hasRotated = true;
}

void TouchController::OnTouchEnd(const fx::Touch& t) {
    if (!currentTouchID || t.fingerId != *currentTouchID) return;
    if (hasRotated) {
        if (!recentDeltas.empty()) StartTouchInertiaRotation();
    } else if (enableCubeClick) {
        HandleCubeClick(t.position);
    }
    currentTouchID.reset();
    hasRotated = false;
}

// With no current finger, OnTouchMove and OnTouchEnd ignore the one still down, so it can't turn,
// click or coast until a new OnTouchStart. Coasting already under way is not stopped.
void TouchController::ResetTouchState() {
    currentTouchID.reset();
    hasRotated = false;
}

// ---------------------------------------------------------------- two fingers

// The two-finger references are kept in points.
void TouchController::InitTwoFingerGesture(const fx::Touch& t1, const fx::Touch& t2) {
    lastTouch1Pos = Pt(t1.position);
    lastTouch2Pos = Pt(t2.position);
    lastTouchCenter = (lastTouch1Pos + lastTouch2Pos) * 0.5f;
    lastTouchDistance = glm::distance(lastTouch1Pos, lastTouch2Pos);
}

void TouchController::ProcessTwoFingerGesture(const fx::Touch& t1, const fx::Touch& t2) {
    const fx::vec2 p1 = Pt(t1.position), p2 = Pt(t2.position);
    const fx::vec2 c = (p1 + p2) * 0.5f;
    const float dist = glm::distance(p1, p2);
    // Each angle is taken about the centre of its own frame, so sliding both fingers together
    // gives no twist. The wrap handles the jump at half a turn: from 170 to -170 degrees the raw
    // change is -340, which becomes 20.
    auto change = [&](fx::vec2 now, fx::vec2 before) {
        float a = AngleOf(now - c) - AngleOf(before - lastTouchCenter);
        const float pi = 3.14159265358979f;
        if (a > pi) a -= 2.0f * pi;
        if (a < -pi) a += 2.0f * pi;
        return a;
    };
    const float twist = (change(p1, lastTouch1Pos) + change(p2, lastTouch2Pos)) * 0.5f * fx::kRad2Deg;
    fx::Node* n = cubeNode.get();
    if (std::abs(twist) > 0.5f && n) {
        // Turning about the camera's forward axis keeps the twist in the plane of the view;
        // without a main camera the world z axis stands in.
        fx::Camera* cam = scene() ? fx::Camera::main(*scene()) : nullptr;
        const fx::vec3 axis = cam ? cam->node()->forward() : fx::vec3(0, 0, 1);
        n->Rotate(axis, zRotationSensitivity * twist, fx::Space::World);
    }
    // Fingers going from 200 to 220 points apart scale by 1.1. The check for a positive last
    // distance prevents a division by zero.
    if (std::abs(dist - lastTouchDistance) > 1.0f && lastTouchDistance > 0.0f) ScaleCubeNode(dist / lastTouchDistance);
    const fx::vec2 move = c - lastTouchCenter;
    if (glm::length(move) > 1.0f && n && n->parent()) {
        // The slide moves the parent, leaving the node's own rotation and scale alone. A move of
        // 20 points at 0.01 shifts it by 0.2, within maxX and maxY either side of zero.
        fx::Node* p = n->parent();
        fx::vec3 lp = p->localPosition();
        lp.x = std::clamp(lp.x + move.x * dragSensitivity, -maxX, maxX);
        lp.y = std::clamp(lp.y + move.y * dragSensitivity, -maxY, maxY);
        p->setLocalPosition(lp);
    }
    // The references advance every frame, even when nothing was applied, so the thresholds above
    // test one frame's change.
    lastTouchDistance = dist;
    lastTouchCenter = c;
    lastTouch1Pos = p1;
    lastTouch2Pos = p2;
}

// ---------------------------------------------------------------- inertia

fx::vec2 TouchController::Mean(const std::vector<fx::vec2>& list) {
    fx::vec2 m(0.0f);
    for (const fx::vec2& d : list) m += d;
    return list.empty() ? m : m / static_cast<float>(list.size());
}

void TouchController::PushDelta(std::vector<fx::vec2>& list, fx::vec2 d) {
    list.push_back(d);
    // Dropping the oldest entry keeps the last five deltas, so coasting follows how the drag ended
    // rather than how it began.
    if (list.size() > static_cast<size_t>(MAX_DELTA_FRAMES)) list.erase(list.begin());
}

void TouchController::StartMouseInertiaRotation() {
    if (mouseRecentDeltas.empty()) return;
    rotationVelocity = Mean(mouseRecentDeltas);
    if (glm::length(rotationVelocity) >= minVelocity) isInertiaRotating = true;
}

void TouchController::StartTouchInertiaRotation() {
    if (recentDeltas.empty()) {
        fx::Log::Info("Touch Inertia Failed - No recent deltas");
        return;
    }
    rotationVelocity = Mean(recentDeltas);
    const float speed = glm::length(rotationVelocity);
    fx::Log::Info("Touch Inertia - Deltas Count: " + std::to_string(recentDeltas.size()) + ", Avg Velocity: " + Num(speed) +
                  ", MinVelocity: " + Num(minVelocity));
    // Touch starts coasting at half the speed the mouse needs. With minVelocity 0.4, a speed of
    // 0.3 passes, but UpdateInertiaRotation then turns once and stops.
    if (speed < minVelocity * 0.5f) {
        fx::Log::Info("Touch Inertia Too Slow - Velocity: " + Num(speed) + " < " + Num(minVelocity * 0.5f));
        return;
    }
    isInertiaRotating = true;
    fx::Log::Info("Touch Inertia Activated!");
}

void TouchController::UpdateInertiaRotation() {
    RotateCubeNode(rotationVelocity);
    // The velocity is a turn per frame and decays per call, not per second. Starting at 1.0 with a
    // decay of 0.9 and a minimum of 0.4, it turns nine times, as 0.9 to the ninth is about 0.39.
    rotationVelocity *= inertiaDecay;
    if (glm::length(rotationVelocity) < minVelocity) {
        fx::Log::Info("Inertia Stopped - Velocity too low");
        StopInertiaRotation();
    }
}

void TouchController::StopInertiaRotation() {
    isInertiaRotating = false;
    rotationVelocity = fx::vec2(0.0f);
    recentDeltas.clear();
    mouseRecentDeltas.clear();
}

// ---------------------------------------------------------------- the cluster

void TouchController::RotateCubeNode(fx::vec2 d) {
    fx::Node* n = cubeNode.get();
    if (!n || std::isnan(d.x) || std::isnan(d.y)) return;
    const float m = glm::length(d);
    // Each unit of delta is a hundredth of a radian, converted to degrees: a length of 10 turns
    // about 5.73 degrees.
    const float angle = m * 0.01f * 57.29578f;
    // Written as a negated comparison so that NaN is rejected too; the cutoff also keeps m well
    // above zero for the division below.
    if (!(angle >= 0.0001f) || !std::isfinite(angle)) return;
    // The axis lies at right angles to the drag: a move along x turns about y, and a move along y
    // about x.
    const fx::vec3 axis = m > 0.00001f ? fx::vec3(d.y / m, -d.x / m, 0.0f) : fx::vec3(0.0f);
    n->Rotate(axis, angle, fx::Space::World);
}

void TouchController::ScaleCubeNode(float factor) {
    fx::Node* n = cubeNode.get();
    if (!n || !std::isfinite(factor)) return;
    // The limits follow the scale the level was fitted to: a small level fitted large must still
    // grow on the first zoom-in. A zoom never goes the other way, even from outside the limits.
    float fitted = 1.0f;
    // The fitted scale applies only if the manager's cubeRoot is this very node. A fitted scale of
    // 3 gives limits of 1.5 and 7.5.
    if (const CubeGameManager* m = cubeGameManager.get(); m && m->cubeRoot.get() == n && m->FittedScale().x > 0.0f)
        fitted = m->FittedScale().x;
    const float now = n->localScale().x;
    // At scale 10 with an upper limit of 7.5, zooming in by 1.1 leaves 10 rather than snapping
    // back to 7.5.
    const float s = factor >= 1.0f ? std::max(now, std::min(now * factor, maxScale * fitted))
                                   : std::min(now, std::max(now * factor, minScale * fitted));
    n->setLocalScale(fx::vec3(s));
}

void TouchController::HandleCubeClick(fx::vec2 pos) {
    CubeGameManager* m = cubeGameManager.get();
    if (!m) {
        fx::Log::Warning("CubeGameManager 未设置！");
        return;
    }
    // The position goes on in device pixels, without the conversion to points used for distances
    // and speeds.
    m->OnCubeClick(pos.x, pos.y);
}
