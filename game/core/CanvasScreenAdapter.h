#pragma once
// Fits its canvas to the screen, and again whenever the screen changes shape. Portrait screens as
// narrow as the 750 x 1334 design or narrower scale with their width, wider portrait screens with
// their height; a landscape screen scales by its shorter side (its height stands for
// `landscapeHeight` canvas units), so that texts keep a readable size on a phone on its side. In
// landscape the rectangles listed in `landscape` take their landscape places (side columns
// instead of bars), and get their own back on a turn to portrait.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"

class CanvasScreenAdapter : public fx::Component {
public:
    static constexpr float designWidth = 750.0f;
    static constexpr float designHeight = 1334.0f;
    fx::Weak<fx::Canvas> targetCanvas;
    fx::Weak<fx::Canvas> canvasScaler;  // the canvas carries its scaler
    bool isFitWidth = false;
    bool isFitHeight = false;
    float currentScreenRatio = 0.0f;
    float designRatio = designWidth / designHeight;

    // A rectangle's place in landscape: the fields given replace the portrait ones.
    struct Place {
        std::string path;
        std::optional<fx::vec2> anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    float landscapeHeight = designWidth;
    std::vector<Place> landscape;

    void Start() override;
    void Update() override;
    void SetFitWidth();
    void SetFitHeight();
    bool IsLandscape() const { return _landscape; }

private:
    struct Saved {
        fx::Weak<fx::RectTransform> rect;
        fx::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    void Fit();
    void Arrange(bool landscape);
    fx::ivec2 _fitted{0, 0};
    bool _landscape = false;
    std::vector<Saved> _portrait;  // the template's own places, taken on the first turn
};
