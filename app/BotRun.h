#pragma once
// `--autoplay`: attaches the bot to the main scene and reports every level it finishes as one
// JSON line ({"level","result","moves_left","cubes_left","taps","sim_seconds","gold"}); the run
// ends after `--play-levels` finished levels, once the last one's reward is paid, or at once with
// the result "daily_done" when `--daily` finds today's challenge played already. Without
// --autoplay it does nothing and never finishes.
#include <memory>
#include <string>
#include <vector>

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

    // The main scene is built; its first screen is about to open.
    void attach(Main& main);
    // True when the bot's levels have ended.
    bool finished() const { return ended_; }
    // One JSON line per finished level (the last one "timeout" when the run was cut short), or
    // empty without --autoplay.
    std::string resultJson() const;
    // Why the run ended before its levels were played (cut off by the time bound, a level cut
    // short or one that failed to load); empty when it played them all, or without --autoplay.
    std::string shortfall() const;

private:
    struct Line {
        int level = 0;
        std::string result;
        int movesLeft = 0, cubesLeft = 0, taps = 0;
        double seconds = 0;
        int gold = -1;  // read once the level's reward is settled
    };
    void levelLoading();
    void levelReady();
    void levelEnded(const std::string& how);
    void settle();
    // Lines still without gold take the record's gold now.
    void settleGold();
    void finish();
    int cubesInPlay() const;
    int gold() const;
    std::string format(const Line& l) const;
    // The level in play as it stands, for a run cut short.
    Line cutShort() const;

    fx::App& app_;
    bool enabled_;
    int playLevels_ = 1;
    bool daily_ = false;
    std::unique_ptr<Bot> bot_;
    fx::Weak<CubeGameManager> manager_;
    fx::TimerHandle bound_, settle_;
    bool ended_ = false;
    bool inLevel_ = false;
    bool resultSeen_ = false;
    double endedAt_ = 0;  // when the last level ended  // the last level's victory or defeat screen has been open
    int level_ = 1;
    int tapsAtStart_ = 0;
    double startTime_ = 0;
    std::vector<Line> lines_;
};
