#pragma once
#include <cstdint>

namespace fx {

enum class TimeKind { Game, Real };

// Frame steps are floats; a wait that is due within this much counts as due.
constexpr double kTimeEpsilon = 1e-5;

// Frame timing. Game time is scaled by timeScale; real time is not.
struct Time {
    double time = 0.0;                 // game seconds since start-up
    double unscaledTime = 0.0;         // real seconds since start-up
    float deltaTime = 0.0f;            // game seconds of this frame
    float unscaledDeltaTime = 0.0f;    // real seconds of this frame
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    double realtimeSinceStartup() const { return unscaledTime; }
    double now(TimeKind k) const { return k == TimeKind::Game ? time : unscaledTime; }
    float delta(TimeKind k) const { return k == TimeKind::Game ? deltaTime : unscaledDeltaTime; }

    void advance(float realDt) { advance(realDt, realDt); }
    // A frame whose game step was capped below its real length (a slow frame).
    void advance(float gameDt, float realDt) {
        unscaledDeltaTime = realDt;
        deltaTime = gameDt * timeScale;
        unscaledTime += realDt;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace fx
