#include "game/aids/RefreshSkill.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"

RefreshSkill::~RefreshSkill() {
    if (_search) _search->Stop();
}

void RefreshSkill::OnDestroy() { StopSearch(); }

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
    _onComplete = std::move(onComplete);
    if (_running) {
        fx::Log::Warning("[RefreshSkill] Already refreshing.");
        return;
    }
    CubeGameManager* m = Manager();
    fx::App* a = app();
    if (!m || !a) return;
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
        const auto it = result.find(PKey(c->OriginalPosition));
        if (it != result.end()) targets.emplace_back(w, it->second);
    }
    if (targets.empty()) {
        if (_onComplete) _onComplete();
        return;
    }
    struct Count {
        int total = 0, done = 0;
        std::function<void()> onComplete;
    };
    auto count = std::make_shared<Count>();
    count->total = static_cast<int>(targets.size());
    count->onComplete = _onComplete;
    for (auto& [w, dir] : targets) {
        Cube* c = w.get();
        m->SetDirection(c, dir);
        m->PlaySpawnAnim(c->node(), c->OriginalPosition, [count] {
            if (++count->done == count->total && count->onComplete) count->onComplete();
        });
    }
}
