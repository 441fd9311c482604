/*
 * Steps the app until a limit, a quit request or the callback ends the run.
 */
#include "backends/headless/HeadlessPlatform.h"

namespace fx {

int64_t HeadlessPlatform::run(int64_t frames, double seconds, const std::function<bool()>& stop) {
    int64_t n = 0;
    const double start = app_.time().unscaledTime;
    while (!app_.quitRequested()) {
        if (frames >= 0 && n >= frames) break;
        // The tolerance keeps rounding in the summed steps from costing an extra frame.
        if (seconds >= 0 && app_.time().unscaledTime - start >= seconds - 1e-9) break;
        if (stop && stop()) break;
        app_.step(step_);
        ++n;
    }
    return n;
}

}  // namespace fx
