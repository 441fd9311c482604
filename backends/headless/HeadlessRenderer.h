#pragma once
// The renderer of runs without a window: it draws nothing and keeps the frame's draw data, so
// that tests and the bot can ask what a player would see (which texts and sprites are where,
// the cluster's screen bounds).
#include "engine/render/DrawData.h"
#include "engine/render/Render.h"

namespace fx {

class HeadlessRenderer : public IRenderer {
public:
    void render(const DrawData& frame) override {
        last_ = &frame;
        ++frames_;
    }
    // The last frame's draw data; empty before the first frame. It stays valid until the
    // App that drew it builds the next one (or goes).
    const DrawData& last() const { return last_ ? *last_ : empty_; }
    long frames() const { return frames_; }

private:
    const DrawData* last_ = nullptr;
    DrawData empty_;
    long frames_ = 0;
};

}  // namespace fx
