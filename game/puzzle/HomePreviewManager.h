#pragma once
// The turning preview of the next level behind the home screen: inert cube copies (no colliders,
// no spawn flight) built from the same level files as the game.
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/puzzle/LevelJson.h"
#include "game/puzzle/LevelLoadRoutine.h"

class HomePreviewManager : public fx::Component {
public:
    static HomePreviewManager* Instance;

    fx::Weak<fx::Node> previewRoot;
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

private:
    void StartRotate();
    void MakeCube(const BlockData& b);
    LevelLoadRoutine _load;  // holds the cube template and the pending level text
    fx::TweenHandle _rotateTween;
};
