#pragma once
// User-interface elements: canvases over the 3D scene, rectangles with anchors and pivots,
// images, text labels, opacity groups, and the pointer notifications that widgets receive.
// Rectangles are in canvas units with the origin at the canvas's bottom-left, y up.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fx {

class Scene;
class Node;
class Camera;
class SpriteAtlas;
struct SpriteFrame;

struct Rect {
    vec2 min{0.0f}, max{0.0f};
    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
    FX_COMPONENT(RectTransform, Component)

public:
    vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    vec2 sizeDelta{100.0f};
    vec2 anchoredPosition{0.0f};
    // The parent's rectangle: the nearest ancestor RectTransform, else the canvas's safe
    // rectangle (the whole canvas for a backdrop stretched over it).
    Rect parentRect() const;
    // This rectangle before the node's scale, in canvas units.
    Rect rect() const;
    // Canvas-space rectangle including the scales of this node and its ancestors up to the canvas.
    Rect worldRect() const;
    // Accumulated uniform scale (x) from the canvas down to this node.
    float accumulatedScale() const;

private:
    // This rectangle inside a parent rectangle `pr` (rect() once the parent's is known).
    Rect within(const Rect& pr) const;
    // worldRect() one level at a time, for a chain too deep to keep.
    Rect worldRectWalking() const;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
    FX_COMPONENT(Canvas, Component)

public:
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Weak<Camera> worldCamera;
    // Canvas scaler: scale with the screen size against a reference resolution.
    vec2 referenceResolution{750.0f, 1334.0f};
    float matchWidthOrHeight = 0.0f;  // 0 fits width, 1 fits height
    float scaleFactor() const;        // screen pixels per canvas unit
    vec2 size() const;                // canvas units
    // The screen's safe rectangle (App::safeRect) in canvas units. What a canvas holds anchors
    // inside it, except backdrops stretched over the whole canvas, which reach every edge.
    Rect safeRect() const;
    vec2 screenToCanvas(const vec2& screen) const { return screen / scaleFactor(); }
    static Canvas* Of(const Node* n);  // the nearest canvas at or above n
    // Active canvases in drawing order: by sorting order, then by place in the hierarchy (a
    // later node draws on top, a nested canvas after its parent). Hit tests use the same order.
    static std::vector<const Canvas*> DrawOrder(const Scene& scene);

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;

private:
    // scaleFactor() for the inputs it last saw.
    mutable bool scaleKnown_ = false;
    mutable vec2 scaleScreen_{0.0f}, scaleReference_{0.0f};
    mutable float scaleMatch_ = 0.0f, scale_ = 1.0f;
};

class Graphic : public Component {
    FX_COMPONENT(Graphic, Component)

public:
    vec4 color{1.0f};
    bool raycastTarget = true;
    // Effective opacity: colour alpha times every CanvasGroup above.
    float effectiveAlpha() const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    FX_COMPONENT(Image, Graphic)

public:
    std::shared_ptr<Sprite> sprite;  // a whole picture of its own (not from an atlas)
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // rounded rectangle, canvas units
    bool preserveAspect = false;

    // Names a sprite of an atlas (the interface kit unless told; addresses are under the asset
    // root). The atlas loads on a later frame unless it is loaded already; a name the atlas
    // lacks logs one line and the image draws nothing. An empty name clears.
    void setSprite(const std::string& name, const std::string& atlasAddress = {});
    // The same with an atlas in hand (tests, tools).
    void setSprite(const std::string& name, std::shared_ptr<const SpriteAtlas> atlas);
    const std::string& spriteName() const { return spriteName_; }
    const std::string& atlasAddress() const { return atlasAddress_; }
    // Null until the atlas is in and while the name is missing from it.
    const SpriteFrame* spriteFrame() const { return frame_; }
    const SpriteAtlas* atlas() const { return atlas_.get(); }
    // True when a named sprite should draw but cannot (yet): such an image draws nothing.
    bool spritePending() const { return !spriteName_.empty() && !frame_; }
    // Sizes the rect to the sprite's natural size in canvas units.
    void SetNativeSize();

    void Awake() override;

private:
    void resolve();
    void bind(std::shared_ptr<const SpriteAtlas> atlas);
    std::string spriteName_, atlasAddress_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    const SpriteFrame* frame_ = nullptr;
    bool requested_ = false;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
    FX_COMPONENT(Text, Graphic)

public:
    std::string text;       // UTF-8; rich text colour tags like <#FF0000>red</color> when richText
    float fontSize = 36.0f;  // canvas units
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;  // canvas units; 0 means none
    vec4 underlayColor{0.0f, 0.0f, 0.0f, 0.0f};
    vec2 underlayOffset{2.0f, -3.0f};
    Text() { raycastTarget = false; }
};

class CanvasGroup : public Component {
    FX_COMPONENT(CanvasGroup, Component)

public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct PointerEvent {
    int pointerId = -1;
    vec2 position{0.0f};  // screen pixels
    vec2 delta{0.0f};
};

// Components that want pointer notifications implement this; the UI event system delivers them
// to the topmost element under the pointer (by canvas sorting order, then by hierarchy).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace fx
