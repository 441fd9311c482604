/*
 * Counts successful taps in a row and animates the label that shows them. Controller events lead
 * to AddCombo, BreakCombo or ResetSilent; the first two set the count and colours and rebuild the
 * tween sequences from scratch, while the reset clears state and hides the widget. These paths
 * share the two sequences, the timeout and the node's position, scale and alpha, so a path that
 * starts an animation first kills what is running. Awake has to come first, since it supplies the
 * fade group and the resting position the animations start from.
 */
#include "game/aids/ComboController.h"

#include "engine/app/App.h"
#include "engine/app/Random.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/aids/HtmlColor.h"
#include "game/puzzle/CubeGameManager.h"

ComboController* ComboController::Instance = nullptr;

const std::vector<CombosFont> ComboController::_combosEffects = {
    {"#FFAD00", "#FFCC00"}, {"#CC00FF", "#FF0096"}, {"#1ED80B", "#4EFF00"}, {"#FF850D", "#FF2099"},
    {"#01FFDE", "#0BE3E0"}, {"#FF3333", "#FF8800"}, {"#00BFFF", "#0066FF"}, {"#FF66CC", "#CC00AA"},
    {"#AEFF00", "#66CC00"}, {"#FF6600", "#FFCC00"}, {"#00FFB2", "#00CC88"}, {"#FF99FF", "#CC44FF"},
    {"#FFE566", "#FFC000"}, {"#44DDFF", "#0099CC"}, {"#FF4466", "#CC0033"},
};

ComboController::~ComboController() {
    // A newer widget may already have taken Instance; destroying the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void ComboController::Awake() {
    Instance = this;
    fx::Node* n = node();
    for (const std::string& path : particlePaths)
        if (fx::Node* b = n->find(path))
            if (auto* p = b->getComponent<fx::ParticleBurst>()) particle3D.emplace_back(p);
    _fade = n->getComponent<fx::CanvasGroup>();
    if (!_fade) _fade = n->addComponent<fx::CanvasGroup>();
    _originalPos = WidgetPosition();
    Hide();
    Listen();
    // A widget made before the controller, or one that outlives it, follows the new one.
    const fx::Weak<ComboController> self(this);
    _instanceSub = CubeGameManager::InstanceSet().Subscribe([self](CubeGameManager*) {
        if (ComboController* c = self.get()) c->Listen();
    });
}

void ComboController::OnDestroy() {
    KillAnimations();
    StopListening();
    CubeGameManager::InstanceSet().Unsubscribe(_instanceSub);
    if (Instance == this) Instance = nullptr;
}

// Moves the three subscriptions to the current controller. With no controller, or the one already
// listened to, nothing changes; otherwise the old ones go first, since _subs has room for one set
// of ids.
void ComboController::Listen() {
    CubeGameManager* m = CubeGameManager::Instance;
    if (!m || _listened.get() == m) return;
    StopListening();
    _listened = m;
    const fx::Weak<ComboController> self(this);
    // Only the widget that is the Instance counts, as a newer widget takes the place of an older.
    auto current = [self]() -> ComboController* {
        ComboController* c = self.get();
        return c && Instance == c ? c : nullptr;
    };
    _subs[0] = m->OnTapCleared.Subscribe([current] {
        if (ComboController* c = current()) c->AddCombo();
    });
    _subs[1] = m->OnTapBlocked.Subscribe([current] {
        if (ComboController* c = current()) c->BreakCombo();
    });
    _subs[2] = m->OnMusicChosen.Subscribe([current](int) {
        if (ComboController* c = current()) c->ResetSilent();
    });
}

// The ids belong to the controller that issued them, so they go back to _listened and not to
// Instance, which may already be another one. If that controller is gone, there is nothing to
// unsubscribe from.
void ComboController::StopListening() {
    CubeGameManager* m = _listened.get();
    _listened.reset();
    if (!m) return;
    m->OnTapCleared.Unsubscribe(_subs[0]);
    m->OnTapBlocked.Unsubscribe(_subs[1]);
    m->OnMusicChosen.Unsubscribe(_subs[2]);
}

// ---------------------------------------------------------------- the widget

fx::vec2 ComboController::WidgetPosition() const {
    if (const auto* rt = node()->getComponent<fx::RectTransform>()) return rt->anchoredPosition;
    return fx::vec2(node()->localPosition());
}

void ComboController::SetWidgetPosition(fx::vec2 p) {
    if (auto* rt = node()->getComponent<fx::RectTransform>())
        rt->anchoredPosition = p;
    else
        node()->setLocalPosition({p.x, p.y, node()->localPosition().z});
}

void ComboController::Show() { node()->setActive(true); }
void ComboController::Hide() { node()->setActive(false); }

void ComboController::KillAnimations() {
    _mainSeq.Kill();
    _opacitySeq.Kill();
    _comboTimeoutTween.Kill();
}

// ---------------------------------------------------------------- colours

void ComboController::RefillEffectIndices() {
    _availableEffectIndices.clear();
    _usedEffectIndices.clear();
    const int n = static_cast<int>(_combosEffects.size());
    for (int i = 0; i < n; ++i) _availableEffectIndices.push_back(i);
    fx::Random& rng = app()->random();
    // Fisher-Yates shuffle: slot i swaps with a slot from 0 to i. The upper bound is exclusive, so
    // for i = 14 the draw is 0 to 14.
    for (int i = n - 1; i >= 1; --i) std::swap(_availableEffectIndices[static_cast<size_t>(i)], _availableEffectIndices[static_cast<size_t>(rng.range(0, i + 1))]);
}

// Counts 1 to 5 take table entries 0 to 4 in order. From 6 on, an entry is drawn from the
// remaining indices and moved to the used list, so none comes twice within one fill. Once the 15
// are spent, the list is refilled with the whole table, the first five pairs included.
int ComboController::ChooseEffectIndex(int count) {
    if (count >= 1 && count <= 5) return count - 1;
    if (_availableEffectIndices.empty()) RefillEffectIndices();
    const int pos = app()->random().range(0, static_cast<int>(_availableEffectIndices.size()));
    const int index = _availableEffectIndices[static_cast<size_t>(pos)];
    _availableEffectIndices.erase(_availableEffectIndices.begin() + pos);
    _usedEffectIndices.push_back(index);
    return index;
}

void ComboController::ApplyEffect(int index) {
    if (index < 0 || index >= static_cast<int>(_combosEffects.size())) return;
    const CombosFont& f = _combosEffects[static_cast<size_t>(index)];
    fx::vec4 c;
    if (TryParseHtmlString(f.outline, c))
        for (fx::Text* t : {text.get(), combosLbl.get()})
            if (t) t->outlineColor = c;
    if (TryParseHtmlString(f.shadow, c))
        for (fx::Text* t : {text.get(), combosLbl.get()})
            if (t) t->underlayColor = c;
}

void ComboController::ShowCount() {
    if (combosNum > 0) ApplyEffect(ChooseEffectIndex(combosNum));
    if (fx::Text* l = combosLbl.get()) l->text = combosNum > 0 ? "x" + std::to_string(combosNum) : std::string();
}

// ---------------------------------------------------------------- operations

void ComboController::AddCombo() {
    combosNum += 1;
    ShowCount();
    PlayComboAnimation();
    // Real time: a slowed game does not stretch the window.
    const fx::Weak<ComboController> self(this);
    // Started after PlayComboAnimation, whose KillAnimations call would otherwise end this timer
    // at once. That call has also stopped the previous timer, so the window counts from the latest
    // success.
    _comboTimeoutTween = fx::tw::DelayedCall(app()->tweens(), COMBO_DURATION, [self] {
        if (ComboController* c = self.get()) c->ResetCombo();
    }, fx::TimeKind::Real);
}

void ComboController::PlayComboAnimation() {
    KillAnimations();
    fx::Node* n = node();
    Show();
    SetWidgetPosition(_originalPos);
    n->setLocalScale(fx::vec3(0.0f));
    n->setLocalEulerAngles({0.0f, 0.0f, -17.0f});
    _fade->alpha = 0.0f;

    const fx::Weak<ComboController> self(this);
    const fx::vec2 up = _originalPos + fx::vec2(0.0f, 300.0f);
    _mainSeq = fx::tw::Sequence(app()->tweens());
    // Timeline in seconds: from 0 to 0.3 the label grows to 1.2 with overshoot while its tilt of
    // -17 degrees straightens by 0.2; it settles at 1.0 by 0.45, then until 5.45 drifts up 300
    // units and shrinks to half.
    _mainSeq.Insert(0.0f, fx::tw::Scale(n, {1.2f, 1.2f, 1.0f}, 0.3f).SetEase(fx::Ease::OutBack))
        .Insert(0.0f, fx::tw::LocalRotate(n, fx::vec3(0.0f), 0.2f).SetEase(fx::Ease::OutSine))
        .Insert(0.3f, fx::tw::Scale(n, fx::vec3(1.0f), 0.15f).SetEase(fx::Ease::OutSine))
        .Insert(0.45f, fx::tw::Vec2([self] { return self ? self->WidgetPosition() : fx::vec2(0.0f); },
                                    [self](fx::vec2 p) { if (self) self->SetWidgetPosition(p); }, up, 5.0f, n)
                           .SetEase(fx::Ease::OutSine))
        .Insert(0.45f, fx::tw::Scale(n, {0.5f, 0.5f, 1.0f}, 5.0f).SetEase(fx::Ease::OutQuad))
        .SetUpdate(fx::TimeKind::Real)
        .SetLink(n)
        .OnComplete([self] {
            // The timeout has normally hidden the widget at 5 s, before this sequence ends at 5.45
            // s; the count test keeps a live combo from being hidden here.
            if (ComboController* c = self.get(); c && c->combosNum == 0) c->Hide();
        });

    fx::CanvasGroup* g = _fade.get();
    _opacitySeq = fx::tw::Sequence(app()->tweens());
    auto alpha = [g] { return g->alpha; };
    auto setAlpha = [g](float a) { g->alpha = a; };
    // Opacity is full by 0.25 s, holds until 1.75 s and reaches 0 at 5.25 s. The accessors hold a
    // raw pointer to the group, which sits on n, the node this sequence is linked to.
    _opacitySeq.Insert(0.0f, fx::tw::Float(alpha, setAlpha, 1.0f, 0.25f, n).SetEase(fx::Ease::OutQuad))
        .Insert(1.75f, fx::tw::Float(alpha, setAlpha, 0.0f, 3.5f, n).SetEase(fx::Ease::OutSine))
        .SetUpdate(fx::TimeKind::Real)
        .SetLink(n);
}

void ComboController::BreakCombo() {
    if (combosNum == 0) return;
    combosNum = 0;
    // Must precede the move back to the resting place, so that the bursts go off where the label
    // has drifted to.
    PlayBursts();
    KillAnimations();
    for (fx::Text* t : {text.get(), combosLbl.get()})
        if (t) t->outlineColor = fx::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    if (fx::Text* l = combosLbl.get()) l->text.clear();

    fx::Node* n = node();
    Show();
    SetWidgetPosition(_originalPos);
    n->setLocalScale(fx::vec3(0.0f));
    n->setLocalEulerAngles(fx::vec3(0.0f));
    _fade->alpha = 0.0f;

    const fx::Weak<ComboController> self(this);
    const fx::vec2 down = _originalPos - fx::vec2(0.0f, 50.0f);
    _mainSeq = fx::tw::Sequence(app()->tweens());
    // The same growth to 1.2, but tilting to -14 degrees; from 0.5 to 1.5 s the label falls 50
    // units and shrinks to half. The fade below ends at 0.55 + 0.7 = 1.25 s, so the label is
    // already transparent when Hide runs.
    _mainSeq.Insert(0.0f, fx::tw::Scale(n, {1.2f, 1.2f, 1.0f}, 0.3f).SetEase(fx::Ease::OutBack))
        .Insert(0.0f, fx::tw::LocalRotate(n, {0.0f, 0.0f, -14.0f}, 0.2f).SetEase(fx::Ease::OutSine))
        .Insert(0.3f, fx::tw::Scale(n, fx::vec3(1.0f), 0.2f).SetEase(fx::Ease::OutSine))
        .Insert(0.5f, fx::tw::Vec2([self] { return self ? self->WidgetPosition() : fx::vec2(0.0f); },
                                   [self](fx::vec2 p) { if (self) self->SetWidgetPosition(p); }, down, 1.0f, n)
                          .SetEase(fx::Ease::OutSine))
        .Insert(0.5f, fx::tw::Scale(n, {0.5f, 0.5f, 1.0f}, 1.0f).SetEase(fx::Ease::OutQuad))
        .SetUpdate(fx::TimeKind::Real)
        .SetLink(n)
        .OnComplete([self] {
            if (ComboController* c = self.get()) c->Hide();
        });

    fx::CanvasGroup* g = _fade.get();
    auto alpha = [g] { return g->alpha; };
    auto setAlpha = [g](float a) { g->alpha = a; };
    _opacitySeq = fx::tw::Sequence(app()->tweens());
    _opacitySeq.Insert(0.0f, fx::tw::Float(alpha, setAlpha, 1.0f, 0.25f, n).SetEase(fx::Ease::OutQuad))
        .Insert(0.55f, fx::tw::Float(alpha, setAlpha, 0.0f, 0.7f, n).SetEase(fx::Ease::OutSine))
        .SetUpdate(fx::TimeKind::Real)
        .SetLink(n);
}

// The bursts are 3D effects: they go off in the world, just in front of the camera, under the
// label's place on the screen.
void ComboController::PlayBursts() {
    fx::Camera* cam = scene() ? fx::Camera::main(*scene()) : nullptr;
    const auto* rt = node()->getComponent<fx::RectTransform>();
    const fx::Canvas* canvas = fx::Canvas::Of(node());
    for (const auto& w : particle3D) {
        fx::ParticleBurst* p = w.get();
        if (!p) continue;
        // Without a camera, a rectangle or a canvas, the burst plays wherever its node stands.
        if (cam && rt && canvas) {
            // The scale factor turns canvas units into screen pixels: with a factor of 2, a centre
            // of (100, 300) becomes (200, 600).
            const fx::vec2 screen = rt->worldRect().center() * canvas->scaleFactor();
            p->node()->setPosition(cam->ScreenToWorldPoint({screen.x, screen.y, particleDepth}));
        }
        p->Play();
    }
}

// Run by the timeout. Dropping the colour draws makes the next combo that reaches 6 start from a
// fresh shuffle.
void ComboController::ResetCombo() {
    combosNum = 0;
    _availableEffectIndices.clear();
    _usedEffectIndices.clear();
    Hide();
}

void ComboController::ResetSilent() {
    _comboTimeoutTween.Kill();
    combosNum = 0;
    _availableEffectIndices.clear();
    _usedEffectIndices.clear();
    Hide();
}

// Takes the label off screen and ends the timer but keeps combosNum, so the next success counts on
// from the old value.
void ComboController::HideCombo() {
    KillAnimations();
    SetWidgetPosition(_originalPos);
    node()->setLocalScale(fx::vec3(1.0f));
    _fade->alpha = 0.0f;
    Hide();
}
