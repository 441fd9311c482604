#pragma once
// The combo counter: successful removals in a row, shown as a floating "x{0}" over the play
// field with a colour pair that changes from step to step. A blocked tap breaks it with a red
// fall and particle bursts; five seconds of real time without a success end it quietly.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"

struct CombosFont {
    std::string outline;  // outline colour of both labels
    std::string shadow;   // underlay colour of both labels
};

class CubeGameManager;

// Listens to the puzzle controller (its `Instance`): a tap that sends a cube out adds one, a
// blocked tap breaks the combo, the choice of a level's tune resets it silently.
class ComboController : public fx::Component {
public:
    static ComboController* Instance;
    static constexpr float COMBO_DURATION = 5.0f;
    static const std::vector<CombosFont> _combosEffects;

    int combosNum = 0;
    fx::Weak<fx::Text> text;
    fx::Weak<fx::Text> combosLbl;
    std::vector<fx::Weak<fx::ParticleBurst>> particle3D;
    // From a template: paths of the burst nodes under the widget, resolved when it wakes.
    std::vector<std::string> particlePaths;
    // How far in front of the camera the break bursts go off, under the widget (world units).
    float particleDepth = 8.0f;

    ~ComboController() override;
    void Awake() override;
    void OnDestroy() override;

    void AddCombo();
    void OnSuccess() { AddCombo(); }
    void BreakCombo();
    void OnBreak() { BreakCombo(); }
    void ResetSilent();
    void ResetCombo();
    void HideCombo();

    // The table index the colour pair for `count` comes from (a random draw from 6 on).
    int ChooseEffectIndex(int count);
    const std::vector<int>& AvailableEffectIndices() const { return _availableEffectIndices; }
    const std::vector<int>& UsedEffectIndices() const { return _usedEffectIndices; }
    bool ComboTimerRunning() const { return _comboTimeoutTween.IsActive(); }
    // The widget's local position (the anchored position on a canvas).
    fx::vec2 WidgetPosition() const;
    float WidgetAlpha() const { return _fade ? _fade->alpha : 1.0f; }

private:
    void ApplyEffect(int index);
    void ShowCount();
    void PlayComboAnimation();
    void KillAnimations();
    void SetWidgetPosition(fx::vec2 p);
    void Show();
    void Hide();
    void PlayBursts();
    void RefillEffectIndices();
    void Listen();
    void StopListening();

    std::vector<int> _availableEffectIndices, _usedEffectIndices;
    fx::SequenceHandle _mainSeq, _opacitySeq;
    fx::TweenHandle _comboTimeoutTween;
    fx::vec2 _originalPos{0.0f};
    fx::Weak<fx::CanvasGroup> _fade;
    fx::Weak<CubeGameManager> _listened;
    int _subs[3] = {0, 0, 0};
    int _instanceSub = 0;
};
