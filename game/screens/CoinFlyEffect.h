#pragma once
// Bursts coins out of a point and flies them into the top bar's gold icon. The coins are made in
// advance (mCacheNumber hidden copies of the template); a flying coin is visible, and a request
// for more coins than are free flies only the free ones.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CoinFlyEffect : public fx::Component {
public:
    static inline CoinFlyEffect* Instance = nullptr;

    fx::Weak<fx::Node> mCoinTemplate;  // the coin image, hidden
    fx::Weak<fx::Node> mCoinTarget;    // where the coins land
    int mCacheNumber = 20;
    fx::vec2 mExplostionRadius{0.1f, 0.15f};  // fractions of the screen height
    float mExplostionSpeed = 0.5f;            // burst, seconds
    float mExplostionFlySpeed = 2.5f;         // base flight, seconds
    std::vector<fx::Weak<fx::Node>> mPool;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts up to `count` free coins at a world position (seen through the interface camera)
    // or at a node; `onEachArrive` runs as each one lands. Returns how many fly.
    int Play(int count, const fx::vec3& from, std::function<void()> onEachArrive = nullptr);
    int Play(int count, const fx::Node* from, std::function<void()> onEachArrive = nullptr);

private:
    void MakePool();
    int PlayAt(int count, fx::vec2 canvasPoint, const std::function<void()>& onEachArrive);
    void Fly(fx::Node* coin, fx::vec2 canvasFrom, float delay, const std::function<void()>& onEachArrive);
    fx::vec2 CanvasPointOf(const fx::Node* n) const;
};
