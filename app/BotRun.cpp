#include "app/BotRun.h"

#include <cstdio>

#include "app/Bot.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Main.h"

namespace {
constexpr double kBotLevelBound = 900.0;  // simulated seconds the bot may spend on one level
constexpr double kSettleBound = 10.0;     // simulated seconds for the last level's reward
}

BotRun::BotRun(fx::App& app, const Options& options)
    : app_(app), enabled_(options.autoplay), playLevels_(options.playLevels), daily_(options.daily), level_(options.level.value_or(1)) {
    if (enabled_) bound_ = app_.timers().after(kBotLevelBound, [this] { finish(); }, fx::TimeKind::Game);
}

BotRun::~BotRun() = default;

void BotRun::attach(Main& main) {
    if (!enabled_ || bot_) return;
    CubeGameManager* m = main.gameManager.get();
    if (!m) return;
    manager_ = m;
    startTime_ = app_.time().time;
    bot_ = std::make_unique<Bot>(app_, *m);
    bot_->setHomeChoice(daily_ ? Bot::HomeChoice::Daily : Bot::HomeChoice::Start);
    // The level is named as soon as its file is read, so that a run cut short while its cubes
    // still fly in names the level on the screen.
    m->OnLevelLoaded.Subscribe([this](int) {
        if (!ended_) levelLoading();
    });
    m->OnLevelReady.Subscribe([this] { levelReady(); });
    m->OnWin.Subscribe([this] { levelEnded("win"); });
    // A loss counts once the bot has given up on the defeat screen (after its one revive).
    bot_->onGiveUp = [this] { levelEnded("lose"); };
    // Today's challenge played already: one line that says so, instead of waiting for the bound.
    bot_->onDailyDone = [this] {
        if (ended_) return;
        if (lines_.empty() && !inLevel_) {
            Line l;
            l.level = 0;  // no level was played
            l.result = "daily_done";
            l.seconds = app_.time().time - startTime_;
            lines_.push_back(l);
        }
        finish();
    };
    // The victory screen pays when it is left: the record's gold then includes the level's pay.
    bot_->onResultLeft = [this] { settleGold(); };
    m->OnLevelFailed.Subscribe([this](int failed) {
        level_ = failed;
        inLevel_ = true;
        levelEnded("error");
    });
}

void BotRun::levelReady() {
    if (ended_) return;
    settleGold();
    levelLoading();  // the level's time counts from here
    inLevel_ = true;
    bound_.kill();
    bound_ = app_.timers().after(kBotLevelBound, [this] { finish(); }, fx::TimeKind::Game);
}

void BotRun::levelLoading() {
    UserData* record = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    level_ = Constants::IsDayChallenge ? Constants::ChallengeLevel : (record ? record->GetLevel() : level_);
    tapsAtStart_ = bot_ ? bot_->taps() : 0;
    startTime_ = app_.time().time;
}

void BotRun::settleGold() {
    for (Line& l : lines_)
        if (l.gold < 0) l.gold = gold();
}

int BotRun::cubesInPlay() const {
    int n = 0;
    if (CubeGameManager* m = manager_.get())
        for (const auto& w : m->allCubes)
            if (const Cube* c = w.get(); c && !c->IsProps) ++n;
    return n;
}

int BotRun::gold() const {
    UserData* record = UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr;
    return record ? record->GetGoldNum() : 0;
}

void BotRun::levelEnded(const std::string& how) {
    if (ended_ || !inLevel_ || static_cast<int>(lines_.size()) >= playLevels_) return;
    inLevel_ = false;
    resultSeen_ = false;
    endedAt_ = app_.time().time;
    Line l;
    l.level = level_;
    l.result = how;
    if (CubeGameManager* m = manager_.get()) l.movesLeft = m->GetMovesLeft();
    l.cubesLeft = cubesInPlay();
    l.taps = (bot_ ? bot_->taps() : 0) - tapsAtStart_;
    l.seconds = app_.time().time - startTime_;
    lines_.push_back(l);
    if (static_cast<int>(lines_.size()) >= playLevels_) {
        bound_.kill();
        bound_ = app_.timers().after(kSettleBound, [this] { finish(); }, fx::TimeKind::Game);
        settle();
    }
}

// The last level counts once its victory screen is gone (its reward paid) or there is none.
void BotRun::settle() {
    if (ended_) return;
    UIMgr* ui = UIMgr::Instance;
    const bool victoryOpen = ui && (ui->GetViewById(UIID::PanelVictory) || ui->GetViewById(UIID::PanelDefeat));
    // A win opens its victory screen a second later; the reward is paid when the bot leaves it.
    if (victoryOpen) resultSeen_ = true;
    const bool waitForVictory = lines_.back().result == "win" && !resultSeen_ && ui && ui->GetUIConf(UIID::PanelVictory);
    if (!victoryOpen && !waitForVictory && app_.time().time - endedAt_ >= 0.5) {
        finish();
        return;
    }
    settle_ = app_.timers().after(0.1, [this] { settle(); }, fx::TimeKind::Game);
}

BotRun::Line BotRun::cutShort() const {
    Line l;
    l.level = level_;
    l.result = "timeout";
    if (CubeGameManager* m = manager_.get()) l.movesLeft = m->GetMovesLeft();
    l.cubesLeft = cubesInPlay();
    l.taps = (bot_ ? bot_->taps() : 0) - tapsAtStart_;
    l.seconds = app_.time().time - startTime_;
    return l;
}

void BotRun::finish() {
    if (ended_) return;
    // A level cut short counts; one begun after the last counted level does not.
    if (inLevel_ && static_cast<int>(lines_.size()) < playLevels_) {
        lines_.push_back(cutShort());
    }
    settleGold();
    ended_ = true;
    bound_.kill();
    settle_.kill();
    if (bot_) bot_->pause(true);
}

std::string BotRun::format(const Line& l) const {
    char buf[320];
    std::snprintf(buf, sizeof buf, "{\"level\":%d,\"result\":\"%s\",\"moves_left\":%d,\"cubes_left\":%d,\"taps\":%d,\"sim_seconds\":%.2f,\"gold\":%d}", l.level,
                  l.result.c_str(), l.movesLeft, l.cubesLeft, l.taps, l.seconds, l.gold < 0 ? gold() : l.gold);
    return buf;
}

std::string BotRun::resultJson() const {
    if (!enabled_) return {};
    std::vector<Line> lines = lines_;
    if (!ended_) {
        lines.push_back(cutShort());
    }
    std::string out;
    for (const Line& l : lines) out += (out.empty() ? "" : "\n") + format(l);
    return out;
}

std::string BotRun::shortfall() const {
    if (!enabled_) return {};
    int played = 0;
    for (const Line& l : lines_) {
        if (l.result == "daily_done") return {};  // nothing to play today is a whole run
        if (l.result == "win" || l.result == "lose") {
            ++played;
            continue;
        }
        return "the bot's run ended short: level " + std::to_string(l.level) + " ended with \"" + l.result + "\" after " + std::to_string(played) + " of " +
               std::to_string(playLevels_) + " levels";
    }
    if (played >= playLevels_) return {};
    const Line now = cutShort();
    return "the bot's run ended short: " + std::to_string(played) + " of " + std::to_string(playLevels_) + " levels played, stopped on level " +
           std::to_string(now.level) + (ended_ ? " at the bot's time bound" : " at the run's time bound");
}
