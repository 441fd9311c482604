#pragma once
// `--autoplay`: attaches the bot to the main scene's first level and reports how that level ended
// as one JSON line: a win once the victory screen has opened, a loss once the bot has given up on
// the defeat screen. Without --autoplay it does nothing and never finishes.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/app/App.h"
#include "engine/scene/Object.h"
#include "engine/time/Timers.h"

class Bot;
class Main;
class CubeGameManager;

class BotRun {
public:
    BotRun(fx::App& app, const Options& options);
    ~BotRun();
    BotRun(const BotRun&) = delete;
    BotRun& operator=(const BotRun&) = delete;

    // The main scene is built; its first level is about to load.
    void attach(Main& main);
    // True when the bot's level has ended (a win: and the victory screen has opened).
    bool finished() const;
    // Seconds a win waits for the victory screen's opening before the run ends without it.
    static constexpr double kVictoryBound = 5.0;
    // Seconds the victory screen is watched after it opened (its after-opening work runs).
    static constexpr double kVictoryWatch = 0.5;
    // One JSON line describing the run, or empty without --autoplay.
    std::string resultJson() const;

private:
    void end(const std::string& how);
    int cubesInPlay() const;

    fx::App& app_;
    bool enabled_;
    std::unique_ptr<Bot> bot_;
    fx::Weak<CubeGameManager> manager_;
    fx::TimerHandle bound_;
    int level_ = 1;
    bool ended_ = false;
    std::string result_;
    int movesLeft_ = 0, cubesLeft_ = 0, taps_ = 0;
    double startTime_ = 0, endTime_ = 0;
    double victoryAt_ = -1;  // when the victory screen opened
    int openSub_ = 0;
};
