#include <cstdio>

#include "app/FrontEnd.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/log/Log.h"

int RunHeadless(fx::App& app, const Options& opt, BotRun& run) {
    fx::HeadlessPlatform platform(app);
    // Without a bound the headless game would run for ever; the bot ends its own run.
    double seconds = opt.seconds;
    if (seconds < 0 && opt.frames < 0) seconds = opt.autoplay ? 600.0 : 10.0;
    const int64_t frames = platform.run(opt.frames, seconds, [&] { return run.finished(); });
    const std::string result = run.resultJson();
    if (!result.empty()) std::printf("%s\n", result.c_str());
    fx::Log::Info("flyout: ran " + std::to_string(frames) + " frames headless");
    return 0;
}
