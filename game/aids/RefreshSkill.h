#pragma once
// The refresh: every remaining ordinary cube gets a new arrow such that the cluster can again be
// cleared. The search runs as a background job (a worker thread, or slices between frames); an
// indicator shows for at least half a second of real time; the answer is then applied with the
// spawn flight to the cubes that are still there.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/aids/RefreshSearch.h"

class CubeGameManager;
class Cube;

class RefreshSkill : public fx::Component {
public:
    static constexpr float MinDisplayTime = 0.5f;

    fx::Weak<fx::Node> refreshingUI;  // optional
    int maxAttempts = 300;
    // The puzzle controller; its Instance when not set.
    fx::Weak<CubeGameManager> gameManager;
    // The search's generator (tests script it); empty: the solvable generator.
    RefreshSearch::Generator generator;

    ~RefreshSkill() override;
    void Update() override;
    void OnDestroy() override;

    void DoRefresh(std::function<void()> onComplete);
    bool IsRefreshing() const { return _running; }
    void CancelRefresh();

private:
    CubeGameManager* Manager() const;
    void ApplyNewDirections(const Assignment& result);
    void StopSearch();
    void ShowIndicator(bool on);
    void Listen(CubeGameManager* m);
    void Unlisten();
    void OnTargetDone(Cube* cube);

    // The spawn flights of one applied answer; a cube tapped away mid-flight counts as landed.
    struct Apply {
        std::vector<fx::Weak<Cube>> pending;
        std::function<void()> onComplete;
    };

    bool _running = false;  // main thread; the worker sees the search's own flag
    std::shared_ptr<RefreshSearch> _search;
    int _job = 0;
    std::function<void()> _onComplete;
    double _refreshStartTime = 0.0;
    std::shared_ptr<Apply> _apply;
    fx::Weak<CubeGameManager> _listenedTo;
    int _removedSub = 0, _nextLevelSub = 0;
};
