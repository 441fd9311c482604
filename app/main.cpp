// flyout: the game. Parses the command line, picks the backends, starts the loading scene and,
// with --autoplay, attaches the bot; then runs the frame loop.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BotRun.h"
#include "app/Demo.h"
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "backends/desktop/DesktopAdsHost.h"
#include "backends/desktop/DesktopCloudHost.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/platform/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameSettings.h"
#include "game/core/Texts.h"
#include "game/platform/AdHandler.h"
#include "game/platform/AdsMgr.h"
#include "game/platform/CloudSaveManager.h"
#include "game/platform/HostSimCards.h"
#include "game/platform/PlatformAndroid.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"

namespace {
std::string ExeDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
}

// On the desktop the phone's cloud archives are files in a folder; the transport keeps the host.
// With --host sim a simulated phone host serves the ads class too, and its screens are drawn.
void InstallDesktopHosts(fx::App& app, const Options& opt) {
    const GameSettings& settings = GameSettings::Get(app);  // the host classes are named from the settings
    app.host().setHost(CloudSaveManager::HostClass(), std::make_unique<DesktopCloudHost>(opt.cloudDir, CloudSaveManager::kReceiverName));
    if (!opt.hostSim) return;
    DesktopAdsHostConfig sim;
    sim.dataDir = opt.dataDir;
    sim.adsReceiver = AdHandler::kReceiverName;
    sim.cardsReceiver = HostSimCards::kReceiverName;
    sim.cardsClass = HostSimCards::kHostClass;
    sim.checkLoginAnswer = settings.simCheckLoginAnswer;
    sim.loginAnswer = settings.simLoginAnswer;
    sim.openLinks = settings.simOpenLinks;
    sim.faults = opt.hostFaults;
    auto host = std::make_unique<DesktopAdsHost>(sim);
    app.host().setHost(HostSimCards::kHostClass, host.get());
    app.host().setHost(PlatformAndroid::HostClass(), std::move(host));
    HostSimCards::CreateOnOwnNode(app);
}
// --ad: the host screens a developer wants to look at, asked for as the game would.
void AskForAds(fx::App& app, const std::vector<std::string>& kinds) {
    app.timers().after(0.3, [kinds] {
        AdsMgr* ads = AdsMgr::Instance;
        if (!ads) return;
        for (const std::string& k : kinds) {
            if (k == "banner") ads->DisplayBannerAd();
            else if (k == "insert") ads->DisplayInterstitialAd();
            else if (k == "video") ads->DisplayRewardVideoAd([](bool reward, const std::string&) { fx::Log::Info(std::string("flyout: video reward ") + (reward ? "earned" : "not earned")); });
            else if (k == "rank") ads->OpenRank();
        }
    }, fx::TimeKind::Real);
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
    if (opt.cloudDir.empty()) opt.cloudDir = DesktopCloudHost::DefaultCloudDir(opt.dataDir);

    // Without a data folder nothing played could be kept: say so once and stop.
    if (std::string why; !fx::MakeFolders(opt.dataDir, &why)) {
        std::fprintf(stderr, "flyout: cannot use the data folder %s: %s\n", fx::LogSafeText(opt.dataDir, 200).c_str(), why.c_str());
        return 1;
    }

    fx::AppConfig cfg;
    cfg.assetRoot = opt.assets;
    cfg.dataDir = opt.dataDir;
    if (const char* level = std::getenv("FLYOUT_LOG"); level && std::string(level) == "debug") fx::Log::SetMinPrintLevel(fx::LogLevel::Debug);
    cfg.seed = opt.seed ? *opt.seed : fx::Random::EntropySeed();
    fx::Log::Debug("flyout: random seed " + std::to_string(cfg.seed) + " (--seed " + std::to_string(cfg.seed) + " replays it)");
    cfg.screenSize = {opt.width, opt.height};
    Texts::SetStartChoice({opt.lang, DesktopLocales()});
    fx::App app(cfg);
    InstallDesktopHosts(app, opt);
    int status = 0;
    {
        BotRun run(app, opt);
        GameFlowOptions flow;
        flow.level = opt.level;
        flow.onMainReady = [&](Main& main) {
            run.attach(main);
            if (!opt.demo.empty()) OpenDemo(app, opt.demo);
            if (!opt.ads.empty()) AskForAds(app, opt.ads);
        };
        RegisterGameScenes(app, std::move(flow));
        app.loadScene(Load::kSceneName);

        bool ran = false;
        if (!opt.headless) {
            if (DesktopAvailable()) {
                status = RunDesktop(app, opt, run);
                ran = true;
            } else {
                fx::Log::Info("flyout: the desktop window is not built yet; running headless");
            }
        }
        if (!ran) status = RunHeadless(app, opt, run);
        app.notifyApplicationQuit();
        FlushGameData();  // a cloud upload still waiting for its slot goes out now
    }
    return status;
}
