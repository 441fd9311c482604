#include "app/BotRun.h"

#include <cstdio>

#include "app/Bot.h"
#include "game/core/EventMgr.h"
#include "game/core/UIID.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Main.h"

namespace {
constexpr double kBotLevelBound = 900.0;  // simulated seconds the bot may spend on one level
}

BotRun::BotRun(fx::App& app, const Options& options) : app_(app), enabled_(options.autoplay), level_(options.level.value_or(1)) {
    if (enabled_) bound_ = app_.timers().after(kBotLevelBound, [this] { end("timeout"); }, fx::TimeKind::Game);
}

BotRun::~BotRun() {
    if (openSub_ && EventMgr::Instance) EventMgr::Instance->RemoveEventListener(EventName::OPENUI, EventListenerDelegate(this, "victory", nullptr));
}

bool BotRun::finished() const {
    if (!ended_) return false;
    if (result_ != "win") return true;
    const double now = app_.time().time;
    if (victoryAt_ >= 0) return now >= victoryAt_ + kVictoryWatch;
    return now >= endTime_ + kVictoryBound;
}

void BotRun::attach(Main& main) {
    if (!enabled_ || bot_) return;
    CubeGameManager* m = main.gameManager.get();
    if (!m) return;
    manager_ = m;
    level_ = main.level();
    startTime_ = app_.time().time;
    bot_ = std::make_unique<Bot>(app_, *m);
    // Only the first level counts; the bot plays on through the screens as a player would.
    m->OnWin.Subscribe([this] { end("win"); });
    bot_->onGiveUp = [this] { end("lose"); };
    m->OnLevelFailed.Subscribe([this](int) { end("error"); });
    if (EventMgr::Instance) {
        EventMgr::Instance->AddEventListener(EventName::OPENUI, EventListenerDelegate(this, "victory", [this](UEvent& e) {
                                                 if (!ended_ || victoryAt_ >= 0 || e.eventParams.empty() || !e.eventParams[0].isInt()) return;
                                                 if (static_cast<UIID>(e.eventParams[0].asInt()) == UIID::PanelVictory) victoryAt_ = app_.time().time;
                                             }));
        openSub_ = 1;
    }
}

int BotRun::cubesInPlay() const {
    int n = 0;
    if (CubeGameManager* m = manager_.get())
        for (const auto& w : m->allCubes)
            if (const Cube* c = w.get(); c && !c->IsProps) ++n;
    return n;
}

void BotRun::end(const std::string& how) {
    if (ended_) return;
    ended_ = true;
    result_ = how;
    if (CubeGameManager* m = manager_.get()) movesLeft_ = m->GetMovesLeft();
    cubesLeft_ = cubesInPlay();
    taps_ = bot_ ? bot_->taps() : 0;
    endTime_ = app_.time().time;
    bound_.kill();
}

std::string BotRun::resultJson() const {
    if (!enabled_) return {};
    const std::string result = ended_ ? result_ : "timeout";
    int moves = movesLeft_, cubes = cubesLeft_, taps = taps_;
    double end = endTime_;
    if (!ended_) {
        if (CubeGameManager* m = manager_.get()) moves = m->GetMovesLeft();
        cubes = cubesInPlay();
        taps = bot_ ? bot_->taps() : 0;
        end = app_.time().time;
    }
    char buf[256];
    std::snprintf(buf, sizeof buf, "{\"level\":%d,\"result\":\"%s\",\"moves_left\":%d,\"cubes_left\":%d,\"taps\":%d,\"sim_seconds\":%.2f}",
                  level_, result.c_str(), moves, cubes, taps, end - startTime_);
    return buf;
}
