/*
 * Keeps a pool of hidden coin copies and sends free ones through a burst and then a flight to the
 * target. Start fills the pool; both Play overloads turn their origin into a canvas point and pass
 * it to PlayAt, which picks idle coins for Fly to animate. A coin's active flag is the only record
 * of whether it is in use: Fly sets it and the end of the sequence clears it, which returns the
 * coin to the pool.
 */
#include "game/screens/CoinFlyEffect.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/screens/UiCopy.h"

namespace {

// The anchored position that puts a rectangle's pivot at a canvas point (parents unscaled).
fx::vec2 AnchoredFor(const fx::RectTransform& r, fx::vec2 canvasPoint) {
    // The parent's corner plus the anchor's share of its size is the anchor's own canvas point.
    // With a parent from (0, 0) sized 750 by 1334 and an anchor of 0.5, that is (375, 667), so
    // canvas point (400, 700) gives (25, 33).
    const fx::Rect pr = r.parentRect();
    return canvasPoint - (pr.min + pr.size() * r.anchorMin);
}

}  // namespace

void CoinFlyEffect::Awake() { Instance = this; }

void CoinFlyEffect::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CoinFlyEffect::Start() { MakePool(); }

void CoinFlyEffect::MakePool() {
    fx::Node* tpl = mCoinTemplate.get();
    // Without a template the pool stays empty and every Play returns 0.
    if (!tpl) return;
    tpl->setActive(false);
    for (int i = 0; i < mCacheNumber; ++i)
        if (fx::Node* c = CopyUiNode(tpl, tpl->parent())) {
            // An active copy would count as flying and never be picked.
            c->setActive(false);
            mPool.emplace_back(c);
        }
}

fx::vec2 CoinFlyEffect::CanvasPointOf(const fx::Node* n) const {
    if (const auto* r = n->getComponent<fx::RectTransform>()) return r->worldRect().center();
    return fx::vec2(0.0f);
}

int CoinFlyEffect::Play(int count, const fx::vec3& from, std::function<void()> onEachArrive) {
    fx::Canvas* canvas = fx::Canvas::Of(node());
    fx::Camera* cam = canvas && canvas->worldCamera ? canvas->worldCamera.get() : fx::Camera::main(*node()->scene());
    // The canvas centre is the fallback origin when no camera can project the world position.
    fx::vec2 point = canvas ? canvas->size() * 0.5f : fx::vec2(0.0f);
    if (cam && canvas) point = canvas->screenToCanvas(fx::vec2(cam->WorldToScreenPoint(from)));
    return PlayAt(count, point, onEachArrive);
}

int CoinFlyEffect::Play(int count, const fx::Node* from, std::function<void()> onEachArrive) {
    if (!from) return 0;
    // An interface node already has a canvas rectangle; only other nodes need projecting through
    // the camera.
    if (from->getComponent<fx::RectTransform>()) return PlayAt(count, CanvasPointOf(from), onEachArrive);
    return Play(count, from->position(), std::move(onEachArrive));
}

int CoinFlyEffect::PlayAt(int count, fx::vec2 canvasPoint, const std::function<void()>& onEachArrive) {
    int started = 0;
    fx::Random& rnd = app()->random();
    for (const auto& w : mPool) {
        if (started >= count) break;
        fx::Node* coin = w.get();
        if (!coin || coin->activeSelf()) continue;  // flying
        // The first coin leaves at once; the third, with started at 2, waits 0.06 to 0.16 s.
        const float delay = static_cast<float>(started) * rnd.range(0.03f, 0.08f);
        Fly(coin, canvasPoint, delay, onEachArrive);
        ++started;
    }
    return started;
}

void CoinFlyEffect::Fly(fx::Node* coin, fx::vec2 canvasFrom, float delay, const std::function<void()>& onEachArrive) {
    auto* rt = coin->getComponent<fx::RectTransform>();
    if (!rt) return;
    fx::Random& rnd = app()->random();
    rt->anchoredPosition = AnchoredFor(*rt, canvasFrom);
    // Made active before its delay runs, so another Play in the same frame passes over it.
    coin->setActive(true);
    const fx::Canvas* canvas = fx::Canvas::Of(coin);
    const float screenHeight = canvas ? canvas->size().y : 1334.0f;
    const float r = rnd.range(mExplostionRadius.x, mExplostionRadius.y);
    const float angle = rnd.range(0.0f, 6.2831853f);
    // The radius is a fraction of the height: 0.1 of 1334 puts the burst point 133.4 units away.
    const fx::vec2 burst = rt->anchoredPosition + fx::vec2(fx::Cos(angle), fx::Sin(angle)) * (r * screenHeight);
    // With no target set, the second tween ends where the burst did.
    fx::vec2 target = burst;
    if (const fx::Node* t = mCoinTarget.get()) target = AnchoredFor(*rt, CanvasPointOf(t));

    // The tween's steps hold weak references, so they do nothing once the coin is gone.
    fx::Weak<fx::RectTransform> w(rt);
    auto get = [w] { return w ? w->anchoredPosition : fx::vec2(0.0f); };
    auto set = [w](fx::vec2 p) {
        if (fx::RectTransform* x = w.get()) x->anchoredPosition = p;
    };
    fx::Weak<fx::Node> c(coin);
    auto seq = fx::tw::Sequence(app()->tweens());
    seq.SetTarget(coin).SetLink(coin);
    seq.AppendInterval(delay)
        .Append(fx::tw::Vec2(get, set, burst, mExplostionSpeed, coin).SetEase(fx::Ease::OutCubic))
        .AppendInterval(rnd.range(0.0f, 0.15f))
        .Append(fx::tw::Vec2(get, set, target, mExplostionFlySpeed + rnd.range(0.0f, 0.4f), coin).SetEase(fx::Ease::InSine))
        .OnComplete([c, onEachArrive] {
            // Runs while the coin is still active, so a Play started from the callback cannot take
            // this same coin.
            if (onEachArrive) onEachArrive();
            if (fx::Node* n = c.get()) n->setActive(false);
        });
}
