#include <chrono>
#include <cstdio>

#include "app/FrontEnd.h"
#include "app/Layout.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/log/Log.h"
#include "game/puzzle/CubeGameManager.h"

int RunHeadless(fx::App& app, const Options& opt, BotRun& run) {
    fx::HeadlessPlatform platform(app);
    if (opt.layout) {
        // Draw data is built only while a renderer is attached: for the asked frame alone.
        platform.run(-1, opt.after, [&] { return false; });
        // An asked level is measured once its cubes have landed.
        if (opt.level) platform.run(-1, 10.0, [&] { return CubeGameManager::Instance && CubeGameManager::Instance->IsLevelReady(); });
        fx::HeadlessRenderer renderer;
        app.setRenderer(&renderer);
        app.step(1.0f / 60.0f);
        std::optional<fx::Rect> band;
        if (const CubeGameManager* m = CubeGameManager::Instance; m && m->IsLevelReady()) {
            // The band is kept in viewport units (0 to 1 over the screen).
            const fx::vec2 screen(app.screenSize());
            band = fx::Rect{m->ViewBand().min * screen, m->ViewBand().max * screen};
        }
        std::optional<int> level = opt.level;
        if (const CubeGameManager* m = CubeGameManager::Instance; !level && m && m->LoadingLevel() > 0) level = m->LoadingLevel();
        std::printf("%s\n", LayoutJson(renderer.last(), level, band).c_str());
        app.setRenderer(nullptr);
        return 0;
    }
    // Without a bound the headless game would run for ever; the bot ends its own run.
    double seconds = opt.seconds;
    if (seconds < 0 && opt.frames < 0) seconds = opt.autoplay ? 600.0 : 10.0;
    // The frames' own real time, apart from the process start (a runtime's boot, its code loading).
    const auto begin = std::chrono::steady_clock::now();
    const int64_t frames = platform.run(opt.frames, seconds, [&] { return run.finished(); });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const std::string result = run.resultJson();
    if (!result.empty()) std::printf("%s\n", result.c_str());
    char took_text[32];
    std::snprintf(took_text, sizeof took_text, "%.3f", took);
    fx::Log::Info("flyout: ran " + std::to_string(frames) + " frames headless in " + took_text + " s");
    if (const std::string why = run.shortfall(); !why.empty()) {
        fx::Log::Error("flyout: " + why);
        return 1;
    }
    return 0;
}
