#pragma once
// The desktop's simulated phone host, installed as `--host sim` installs it: one simulator serves
// both the host's cards class and the ads class. Returned for tests that steer or read it.
#include <memory>
#include <string>

#include "backends/desktop/DesktopAdsHost.h"
#include "engine/app/App.h"
#include "game/platform/AdHandler.h"
#include "game/platform/HostSimCards.h"
#include "game/platform/PlatformAndroid.h"

namespace fxtest {

inline DesktopAdsHost* InstallHostSim(fx::App& app, const std::string& dataDir, const HostFaults& faults = {}) {
    DesktopAdsHostConfig sim;
    sim.dataDir = dataDir;
    sim.adsReceiver = AdHandler::kReceiverName;
    sim.cardsReceiver = HostSimCards::kReceiverName;
    sim.cardsClass = HostSimCards::kHostClass;
    sim.faults = faults;
    auto host = std::make_unique<DesktopAdsHost>(sim);
    DesktopAdsHost* simulator = host.get();
    app.host().setHost(HostSimCards::kHostClass, simulator);
    app.host().setHost(PlatformAndroid::HostClass(), std::move(host));
    return simulator;
}

}  // namespace fxtest
