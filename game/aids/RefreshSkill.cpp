/*
 * Gives the cubes in play new directions found by a background search, then flies them into place.
 * DoRefresh collects positions and starts the job, Update polls it and hands the answer to
 * ApplyNewDirections, and OnTargetDone counts the landings until the callback can run. The search
 * and the flights are separate stages with separate state: CancelRefresh ends the search, while
 * dropping _apply makes late landings count for nothing.
 */
#include "game/aids/RefreshSkill.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

RefreshSkill::~RefreshSkill() {
    if (_search) _search->Stop();
}

void RefreshSkill::OnDestroy() {
    StopSearch();
    _apply.reset();
    Unlisten();
}

void RefreshSkill::Listen(CubeGameManager* m) {
    if (!m || _listenedTo.get() == m) return;
    Unlisten();
    _listenedTo = m;
    const fx::Weak<RefreshSkill> self(this);
    _removedSub = m->OnCubeRemoved.Subscribe([self](Cube* c) {
        if (RefreshSkill* r = self.get()) r->OnTargetDone(c);
    });
    // A new level's cubes are not the ones the search was made for.
    _nextLevelSub = m->OnNextLevel.Subscribe([self] {
        RefreshSkill* r = self.get();
        if (!r) return;
        r->CancelRefresh();
        r->_apply.reset();
    });
}

void RefreshSkill::Unlisten() {
    if (CubeGameManager* m = _listenedTo.get()) {
        m->OnCubeRemoved.Unsubscribe(_removedSub);
        m->OnNextLevel.Unsubscribe(_nextLevelSub);
    }
    _listenedTo = nullptr;
    _removedSub = _nextLevelSub = 0;
}

// One target has landed, or left before it could (its flight is killed with it).
void RefreshSkill::OnTargetDone(Cube* cube) {
    // The local copy keeps the record alive while its callback runs. _apply is cleared before that
    // call, so the callback may start another refresh without having its state wiped afterwards.
    const std::shared_ptr<Apply> apply = _apply;
    if (!apply || !cube) return;
    const auto it = std::find(apply->pending.begin(), apply->pending.end(), fx::Weak<Cube>(cube));
    // A cube may be reported both by its landing and by its removal; the second report finds no
    // entry and is ignored.
    if (it == apply->pending.end()) return;
    apply->pending.erase(it);
    if (!apply->pending.empty()) return;
    _apply.reset();
    if (apply->onComplete) apply->onComplete();
}

CubeGameManager* RefreshSkill::Manager() const {
    if (CubeGameManager* m = gameManager.get()) return m;
    return CubeGameManager::Instance;
}

void RefreshSkill::ShowIndicator(bool on) {
    if (fx::Node* n = refreshingUI.get()) n->setActive(on);
}

void RefreshSkill::StopSearch() {
    _running = false;
    if (_search) _search->Stop();
    if (_job)
        if (fx::App* a = app()) a->jobs().cancel(_job);
    _search.reset();
    _job = 0;
}

void RefreshSkill::DoRefresh(std::function<void()> onComplete) {
    // Stored before the running check, so a call made during a search replaces the callback that
    // search will use. It is not called when the search fails or is cancelled.
    _onComplete = std::move(onComplete);
    if (_running) {
        fx::Log::Warning("[RefreshSkill] Already refreshing.");
        return;
    }
    CubeGameManager* m = Manager();
    fx::App* a = app();
    if (!m || !a) return;
    Listen(m);
    std::vector<glm::vec3> positions;
    for (const auto& w : m->GetAllCubes())
        if (const Cube* c = w.get(); c && !c->IsProps) positions.push_back(c->OriginalPosition);
    if (positions.empty()) return;

    ShowIndicator(true);
    _running = true;
    _refreshStartTime = a->time().realtimeSinceStartup();
    auto search = std::make_shared<RefreshSearch>(std::move(positions), maxAttempts, a->random().next(), generator);
    _search = search;
    // The job holds the search: a cancelled worker finishes its attempt on data it still owns.
    _job = a->jobs().start([search] { return search->Step(); });
}

void RefreshSkill::Update() {
    // Polling stops with _running, so one answer is applied once.
    if (!_running || !_search) return;
    // A fast answer waits in the search until the indicator has been up long enough.
    if (app()->time().realtimeSinceStartup() - _refreshStartTime < MinDisplayTime - fx::kTimeEpsilon) return;
    std::optional<Assignment> result;
    if (!_search->Poll(result)) return;
    _running = false;
    _search.reset();
    _job = 0;
    ShowIndicator(false);
    if (!result) {
        fx::Log::Warning("[RefreshSkill] Refresh failed.");
        return;
    }
    ApplyNewDirections(*result);
}

void RefreshSkill::CancelRefresh() {
    StopSearch();
    ShowIndicator(false);
}

void RefreshSkill::ApplyNewDirections(const Assignment& result) {
    CubeGameManager* m = Manager();
    if (!m) return;
    std::vector<std::pair<fx::Weak<Cube>, int>> targets;
    for (const auto& w : m->GetAllCubes()) {
        Cube* c = w.get();
        if (!c || c->IsProps) continue;
        // The cubes are read again because some may have left during the search. Answers are
        // matched by original position, the same value the search was given, and a cube without an
        // entry keeps its direction.
        const auto it = result.find(PKey(c->OriginalPosition));
        if (it != result.end()) targets.emplace_back(w, it->second);
    }
    if (targets.empty()) {
        if (_onComplete) _onComplete();
        return;
    }
    auto apply = std::make_shared<Apply>();
    apply->onComplete = _onComplete;
    // The pending list is filled before the first flight starts; otherwise an early landing could
    // empty it and report completion while other cubes had yet to fly.
    for (const auto& t : targets) apply->pending.push_back(t.first);
    _apply = apply;
    // The controller may have changed since DoRefresh; for the same one this does nothing.
    Listen(m);
    const fx::Weak<RefreshSkill> self(this);
    for (auto& [w, dir] : targets) {
        Cube* c = w.get();
        m->SetDirection(c, dir);
        m->PlaySpawnAnim(c->node(), c->OriginalPosition, [self, apply, w = w] {
            RefreshSkill* r = self.get();
            // Comparing the records ignores a flight left over from an earlier refresh, whose
            // landing must not count towards the current one.
            if (r && r->_apply == apply) r->OnTargetDone(w.get());
        });
    }
}
