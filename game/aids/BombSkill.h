#pragma once
// The bomb: the three ordinary cubes nearest the camera, blocked or not, are outlined at once
// and explode together half a second later (real time) with one "Boom" and a burst each. They
// count as removed without costing a move; the win check runs after the last one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/puzzle/CubeGameManager.h"

class Cube;

// While it runs, the bomb holds the controller's taps (it registers as its `tapLock`).
class BombSkill : public fx::Component, public TapLock {
public:
    static BombSkill* Instance;
    static constexpr int outlineLayerIndex = 7;

    int bombCount = 3;
    float explodeDelay = 0.5f;   // seconds of real time
    float scaleDuration = 0.3f;  // each target's shrink
    float effectLifetime = 2.0f; // seconds of real time before a burst's copy goes
    // The puzzle controller; its Instance when not set.
    fx::Weak<CubeGameManager> gameManager;

    ~BombSkill() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoBomb(std::function<void()> onComplete = nullptr);
    bool IsBombing() const override { return _isBombing; }
    std::vector<Cube*> GetTargets();

private:
    struct Use;
    CubeGameManager* Manager() const;
    void Explode(const std::shared_ptr<Use>& use, const fx::Weak<Cube>& target);
    void PlayBurst(const Use& use, Cube* cube);
    void Finish(const std::shared_ptr<Use>& use, bool byTween);

    bool _isBombing = false;
    std::shared_ptr<Use> _use;
    fx::Weak<CubeGameManager> _subscribedTo;
    int _nextLevelSubscription = 0;
};
