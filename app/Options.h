#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/DesktopAdsHost.h"

struct Options {
    bool help = false;
    bool headless = false;
    int64_t frames = -1;
    double seconds = -1;
    std::string assets;   // empty: the build's assets folder beside the executable
    std::string dataDir;  // empty: the default data folder
    std::string cloudDir; // empty: "cloud" inside the data folder
    std::optional<uint64_t> seed;
    std::optional<int> level;
    bool autoplay = false;
    int playLevels = 1;  // with --autoplay: finished levels before the run ends
    bool daily = false;  // with --autoplay: the bot plays the daily challenge from the home screen
    std::string screenshot;
    bool layout = false;  // --layout: print what the frame after --after seconds draws, headless
    double after = 1.0;
    int width = 450, height = 800;
    bool fullscreen = false;
    std::string demo;  // a demo view to draw over the level
    std::optional<int> msaa;  // multisampling samples; none: chosen from the driver
    std::vector<std::string> ads;  // --ad KIND,...: ask for these host screens once the level shows
    bool hostSim = false;  // --host sim: the phone bridge over the desktop host simulator
    HostFaults hostFaults;  // --host sim:late,twice,never,garbage: how the simulator misbehaves
    std::string lang;  // --lang zh|en: this run's language; empty: the kept choice or the system's
};

// Parses the command line; on a bad option or value returns nothing and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
