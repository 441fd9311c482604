// The desktop front end: an SDL2 window with the OpenGL renderer, SDL input and SDL2_mixer audio.
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrontEnd.h"
#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/log/Log.h"

namespace {

// Set while the program starts (before main), so that the first-frame line counts start-up.
const auto kProgramStart = std::chrono::steady_clock::now();

// A capture steps exact frames so that the picture shows the same moment on every machine.
constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

bool DesktopAvailable() { return true; }

int RunDesktop(fx::App& app, const Options& opt, BotRun& run) {
    const bool capture = !opt.screenshot.empty();
    fx::SdlPlatform platform(app);
    std::string error;
    fx::SdlWindowOptions win;
    win.width = opt.width;
    win.height = opt.height;
    win.fullscreen = opt.fullscreen;
    win.vsync = !capture;  // a capture runs as fast as it can
    const double start = app.time().unscaledTime;
    if (!platform.startVideo(error)) {
        fx::Log::Error("flyout: " + error);
        return 1;
    }
    // The first frame's own work (the loading scene built, its texts laid out) runs while the
    // window and the renderer start; SDL and GL stay on this thread and leave the App alone
    // until the join. The frame is drawn by the loop's first turn.
    std::thread firstUpdate([&app] {
        app.update(kFixedStep);
        app.buildDrawData();
    });
    const auto joinFirst = [&firstUpdate] {
        if (firstUpdate.joinable()) firstUpdate.join();
    };
    if (!platform.openWindow(win, error)) {
        joinFirst();
        fx::Log::Error("flyout: " + error);
        return 1;
    }
    // The device opens while the renderer starts and the first frame is drawn.
    fx::SdlAudio audio;
    audio.openInBackground();

    fx::GlRendererOptions ro;
    if (opt.msaa) ro.samples = *opt.msaa;
    ro.programStore = opt.dataDir + "/gl-programs";
    fx::GlRenderer renderer(app, ro);
    const bool rendererReady = renderer.init(&fx::SdlPlatform::GetProcAddress, error);
    joinFirst();
    if (!rendererReady) {
        fx::Log::Error("flyout: " + error);
        return 1;
    }
    platform.attach();
    app.setAudio(&audio);
    platform.setAudio(&audio);
    fx::Log::Info("flyout: " + renderer.describe() + (platform.vsync() ? ", vsync" : ", paced by sleeping"));

    app.setInputSource(&platform.input());

    int64_t frames = 0;
    int status = 0;
    for (;;) {
        if (!platform.pumpEvents()) break;  // the window's close button
        if (audio.poll() && !audio.isOpen()) {
            app.setAudio(nullptr);  // no device: the engine's silent backend
            platform.setAudio(&app.audio());
        }
        app.setRenderer(platform.minimized() ? nullptr : &renderer);
        if (frames == 0) {
            // Updated while the window opened; laid out again if the window is not the size
            // the frame was laid out for.
            if (app.drawData().screenSize != app.screenSize()) app.buildDrawData();
            if (!platform.minimized()) renderer.render(app.drawData());
        } else if (capture) {
            app.step(kFixedStep);
        } else {
            app.stepRealTime(platform.frameDelta());
        }
        ++frames;
        if (capture && (app.time().time >= opt.after - 1e-9 || app.time().unscaledTime - start >= opt.after + 30.0)) {
            if (renderer.screenshot(opt.screenshot)) {
                fx::Log::Info("flyout: wrote " + opt.screenshot);
            } else {
                status = 1;
            }
            break;
        }
        if (app.quitRequested()) break;
        if (opt.frames >= 0 && frames >= opt.frames) break;
        if (opt.seconds >= 0 && app.time().unscaledTime - start >= opt.seconds - 1e-9) break;
        if (opt.autoplay && run.finished()) break;
        platform.present(!capture);
        if (frames == 1) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
            const fx::GlMadeCounts& made = renderer.made();
            char line[64];
            std::snprintf(line, sizeof line, "flyout: first frame presented after %.1f ms", ms);
            fx::Log::Info(line + std::string(", multisampling ") + (renderer.samples() > 0 ? "x" + std::to_string(renderer.samples()) : "off") +
                          (opt.msaa ? "" : " (chosen from the driver)") + "; made " + std::to_string(made.programs) + " programs (" +
                          std::to_string(made.storedPrograms) + " from the store), " +
                          std::to_string(made.pictures) + " pictures, " + std::to_string(made.frameBuffers) + " frame buffers, " +
                          std::to_string(made.blits) + " blits");
        }
    }

    const std::string result = run.resultJson();
    if (opt.autoplay && !result.empty()) std::printf("%s\n", result.c_str());
    if (const std::string why = opt.autoplay ? run.shortfall() : std::string(); !why.empty()) {
        fx::Log::Error("flyout: " + why);
        if (status == 0) status = 1;
    }
    const fx::GlFrameStats& s = renderer.stats();
    fx::Log::Info("flyout: ran " + std::to_string(frames) + " frames; last frame " + std::to_string(s.drawCalls) + " draws (" +
                  std::to_string(s.meshDrawCalls) + " for " + std::to_string(s.meshInstances) + " meshes)");
    app.setRenderer(nullptr);
    app.setInputSource(nullptr);
    app.setAudio(nullptr);
    platform.setAudio(nullptr);
    return status;
}
