#pragma once
// The scene that `flyout` runs: builds the game's nodes and managers, optionally a bot player.
#include <string>

#include "app/Options.h"
#include "engine/app/App.h"

class Sandbox {
public:
    Sandbox(fx::App& app, const Options& options);
    ~Sandbox();
    // Builds the scene; false when it cannot start (the reason is logged).
    bool start();
    // True when the run is over (the bot finished its level).
    bool finished() const;
    // One JSON line describing the run (the bot's result), or empty.
    std::string resultJson() const;

private:
    struct Impl;
    Impl* impl_;
};
