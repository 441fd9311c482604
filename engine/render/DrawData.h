#pragma once
// What a frame shows, as flat lists: built by the engine from the scene at the end of every
// frame and handed to the renderer, which only uploads and draws it. Tests and the bot read the
// same lists to ask what a player sees (which sprites and texts are where, where the cluster
// lands on screen) without a window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UI.h"

namespace fx {

class Scene;
class Node;
class Sprite;

enum class MeshId : int { ArrowCube = 0, Cube, Sphere, Quad, Count };
constexpr int kMeshCount = static_cast<int>(MeshId::Count);
// Unknown names draw as a cube, so that they still show where they are.
MeshId MeshFromName(std::string_view name);

struct MeshInstance {
    MeshId mesh = MeshId::Cube;
    mat4 model;  // world matrix of the unit mesh (the renderer's local bounds applied)
    vec4 color{1.0f};
    vec4 accent{1.0f};
    float emission = 0.0f;
    uint32_t layerMask = 1u;  // the rendering-layer mask, Renderer::kOutlineBit included
    const Node* node = nullptr;
    bool outlined() const;
};

struct DrawCamera {
    mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    vec3 position{0.0f}, right{1, 0, 0}, up{0, 1, 0};
    vec4 backgroundTop{0.93f, 0.95f, 0.99f, 1.0f};
    vec4 backgroundBottom{0.80f, 0.86f, 0.96f, 1.0f};
};

// Trails as ready triangles (three vertices each), particles as camera-facing squares.
struct TrailVertex {
    vec3 position;
    vec4 color;
    float across;  // -1 .. 1 over the ribbon's width
};
struct ParticleQuad {
    vec3 position;
    float size;
    vec4 color;
};

enum class UiMode : uint8_t { Solid = 0, Sprite = 1, Glyph = 2 };

// One rectangle of the interface, in drawing order. Pixels, bottom-left origin.
struct UiQuad {
    Rect rect;           // the drawn part
    Rect shape;          // the whole shape (rounded corners and the radial fill are measured on it)
    vec2 uv0, uv1;       // uv y runs down the picture: the rect's top gets uv0.y
    vec4 color{1.0f};
    vec4 color2{0.0f};   // glyphs: the outline colour
    UiMode mode = UiMode::Solid;
    float cornerRadius = 0.0f;  // pixels
    float fill = 1.0f;          // radial fill amount (sprites and solids); glyphs: outline pixels
    float sdfScale = 0.0f;      // glyphs: distance field units to pixels
    bool padEdges = true;       // grow by a pixel for the edge's anti-aliasing
    int texture = -1;           // DrawData::textures index (sprites); glyphs use the font atlas
};

// An Image as drawn: its sprite (by name from an atlas page, or a picture of its own), geometry
// and where it is.
struct UiSprite {
    const Node* node = nullptr;
    std::string nodeName;
    std::string spriteName;  // empty for a picture of its own or a plain colour
    ImageType type = ImageType::Simple;
    Rect screen;             // the element's rectangle
    Rect clip;               // what may show of it (the screen)
    vec4 color{1.0f};        // alpha with the groups above applied
    int canvasOrder = 0;     // place of its canvas in the drawing order
    int texture = -1;
    size_t firstQuad = 0, quadCount = 0;
};

// A Text as drawn: the string, its laid-out glyphs and the box they fill.
struct TextRun {
    const Node* node = nullptr;
    std::string nodeName;
    std::string text;
    float fontSize = 0.0f;   // pixels
    Rect screen;             // the element's rectangle
    Rect box;                // the glyphs' bounds (empty when nothing is laid out)
    Rect clip;
    vec4 color{1.0f};
    vec4 outlineColor{0.0f}, underlayColor{0.0f};
    int canvasOrder = 0;
    size_t firstQuad = 0, quadCount = 0;  // underlay first, then the letters
};

struct DrawData {
    ivec2 screenSize{0, 0};
    int64_t frame = 0;
    bool hasCamera = false;
    DrawCamera camera;
    std::vector<MeshInstance> meshes;  // visible ones only
    size_t culled = 0;                 // mesh renderers outside the view
    std::vector<TrailVertex> trails;
    std::vector<ParticleQuad> particles;

    std::vector<UiQuad> quads;
    std::vector<std::shared_ptr<Sprite>> textures;  // what UiQuad::texture points at
    std::vector<UiSprite> sprites;
    std::vector<TextRun> texts;
    // The glyph atlas the glyph quads sample (its dirty rows are the renderer's to upload).
    FontAtlas* font = nullptr;

    void clear();

    // ---- questions a test or the bot asks
    // Texts whose string is exactly `text`, in drawing order.
    std::vector<const TextRun*> FindTexts(std::string_view text) const;
    // Texts drawn by the node of this name.
    std::vector<const TextRun*> FindTextsOf(std::string_view nodeName) const;
    // Images showing this sprite, in drawing order.
    std::vector<const UiSprite*> FindSprites(std::string_view spriteName) const;
    const UiSprite* FindSpriteOf(std::string_view nodeName) const;
    // Screen bounds (pixels) of the mesh instances on any of `layerMask`'s rendering layers;
    // false when none is drawn.
    bool MeshScreenBounds(uint32_t layerMask, Rect& out) const;
    size_t outlinedCount() const;
};

// Builds the draw data from a scene. Owns what outlives a frame: the glyph atlas and the laid
// out texts (a label that did not change is not laid out again).
class DrawDataBuilder {
public:
    DrawDataBuilder();
    ~DrawDataBuilder();
    DrawDataBuilder(const DrawDataBuilder&) = delete;
    DrawDataBuilder& operator=(const DrawDataBuilder&) = delete;

    // Faces in fallback order; without a call the fonts under the asset root (or the system's).
    void setFontFaces(std::vector<std::vector<std::string>> faces);
    FontAtlas& font();
    // Whether the interface fonts have the character (loads them on first use).
    bool canDraw(uint32_t codepoint);

    void build(Scene& scene, ivec2 screenSize, DrawData& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fx
