#pragma once
// Runs the frame loop without a window at a fixed step of simulated time.
#include <cstdint>
#include <functional>

#include "engine/app/App.h"

namespace fx {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(App& app, float step = 1.0f / 60.0f) : app_(app), step_(step) {}
    // Runs until `frames` frames (when >= 0) or `seconds` simulated seconds (when >= 0) have
    // passed, the app asks to quit, or `stop` says so. Returns the frames run.
    int64_t run(int64_t frames, double seconds, const std::function<bool()>& stop = nullptr);
    float stepSeconds() const { return step_; }

private:
    App& app_;
    float step_;
};

}  // namespace fx
