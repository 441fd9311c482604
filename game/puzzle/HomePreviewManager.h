#pragma once
// The turning preview of the next level behind the home screen: inert cube copies (no colliders,
// no spawn flight) built from the same level files as the game.
#include <functional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/LevelLoadRoutine.h"

class HomePreviewManager : public fx::Component {
public:
    static HomePreviewManager* Instance;

    fx::Weak<fx::Node> previewRoot;
    // The camera that shows the preview; without one the preview keeps its size and place.
    fx::Weak<fx::Camera> previewCamera;
    // The fraction of the view's shorter side kept free around the turning preview.
    float screenMargin = 0.04f;
    static constexpr float rotateDuration = 20.0f;
    std::string cubeTemplateAddress = "Cubes/Cube.tpl";  // under the asset root

    void Awake() override;
    void OnDestroy() override;

    void ShowPreview(int levelIndex, std::function<void()> onLoaded = nullptr);
    void ClearPreview();
    static int GetCycledLevel(int currentLevel);
    // The preview root's scale for a level: the file's, or for a file whose scale is zero (the
    // game fits those to its camera) one that gives the cluster a fixed size.
    static fx::vec3 PreviewScale(const LevelJson& level);
    static constexpr float kPreviewSpan = 6.0f;
    bool IsTurning() const { return _rotateTween.IsActive(); }

    // The part of the view the preview may use (a viewport rectangle), told by the home screen so
    // that the turning cluster stays clear of its buttons; a change fits the preview again.
    void SetViewBand(const fx::Rect& band);

private:
    // Shrinks the preview, if need be, and centres it in the band over a whole turn.
    void FitToBand();
    fx::Rect _viewBand{fx::vec2(0.0f), fx::vec2(1.0f)};
    LevelJson _shown;          // the blocks on show, for fitting again
    fx::vec3 _shownScale{1.0f};
    float _fitAspect = 0.0f;
    void StartRotate();
    void MakeCube(const BlockData& b);
    LevelLoadRoutine _load;  // holds the cube template and the pending level text
    fx::TweenHandle _rotateTween;
};
