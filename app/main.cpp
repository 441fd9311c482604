// flyout: the game. Parses the command line, picks the backends and runs the frame loop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/Sandbox.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {
std::string ExeDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "flyout: %s\n", error.c_str());
        return 2;
    }
    Options opt = *parsed;
    if (opt.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (opt.assets.empty()) opt.assets = (std::filesystem::path(ExeDir()) / ".." / "assets").lexically_normal().string();
    if (opt.dataDir.empty()) opt.dataDir = fx::Prefs::DefaultDataDir();

    fx::AppConfig cfg;
    cfg.assetRoot = opt.assets;
    cfg.dataDir = opt.dataDir;
    if (const char* level = std::getenv("FLYOUT_LOG"); level && std::string(level) == "debug") fx::Log::SetMinPrintLevel(fx::LogLevel::Debug);
    cfg.seed = opt.seed ? *opt.seed : fx::Random::EntropySeed();
    fx::Log::Debug("flyout: random seed " + std::to_string(cfg.seed) + " (--seed " + std::to_string(cfg.seed) + " replays it)");
    cfg.screenSize = {opt.width, opt.height};
    fx::App app(cfg);

    Sandbox sandbox(app, opt);
    if (!sandbox.start()) return 1;
    if (!opt.headless) {
        if (DesktopAvailable()) return RunDesktop(app, opt, sandbox);
        fx::Log::Info("flyout: the desktop window is not built yet; running headless");
    }
    return RunHeadless(app, opt, sandbox);
}
