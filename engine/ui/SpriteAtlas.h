#pragma once
// Sprites packed into atlas pages, found by name. The index is a JSON file beside its page
// pictures; each entry gives the page, the rectangle in page pixels (top row first) and, for
// panels and buttons, the nine-slice borders. Pictures are drawn at `pixelsPerUnit` page pixels
// per canvas unit (the art is rasterised at twice the layout size).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Math.h"

namespace fx {

struct Rect;

struct SpriteFrame {
    std::string name;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;               // page pixels, origin top-left
    int left = 0, top = 0, right = 0, bottom = 0;  // nine-slice borders, page pixels
    bool sliced() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

class SpriteAtlas : public Asset {
public:
    // Where the kit's index lives, under the asset root.
    static constexpr const char* kInterface = "Sprites/Interface.json";

    float pixelsPerUnit = 2.0f;
    std::vector<std::string> pageFiles;          // beside the index
    std::vector<ivec2> pageSizes;
    std::vector<std::shared_ptr<Sprite>> pages;  // filled when loaded through the asset system
    std::map<std::string, SpriteFrame> frames;

    const SpriteFrame* find(const std::string& name) const;
    // The frame's size in canvas units.
    vec2 unitSize(const SpriteFrame& f) const { return vec2(static_cast<float>(f.w), static_cast<float>(f.h)) / pixelsPerUnit; }
    const Sprite* page(const SpriteFrame& f) const;

    // Reads the index only (no pictures). Null with `error` set when it is malformed: a frame
    // outside its page, a border wider than its frame, an unknown page.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& json, std::string& error);
};

template <>
std::shared_ptr<SpriteAtlas> AssetSystem::LoadFile<SpriteAtlas>(const std::string& address, std::string& error);

// One textured piece of an image: where it goes (pixels, y up) and what it shows (page uvs,
// 0..1, v down the picture).
struct SpriteQuad {
    vec2 min, max;
    vec2 uv0, uv1;
};

enum class ImageType;
enum class FillMethod;

// The pieces that draw `frame` into `rect`. `pixelsPerPagePixel` is how many target pixels one
// page pixel covers when drawn at its natural size (the canvas scale over pixelsPerUnit).
// Simple stretches the picture; Sliced keeps the corners at their natural pixel size and
// stretches the edges and the centre (corners shrink together when the rect is smaller than
// both borders; a middle squeezed below its picture size shows the middle of it at the corners'
// scale); Filled with a horizontal or vertical method cuts the picture at `fillAmount`.
void BuildSpriteQuads(const SpriteFrame& frame, ivec2 pageSize, ImageType type, FillMethod method, float fillAmount,
                      const Rect& rect, float pixelsPerPagePixel, std::vector<SpriteQuad>& out);

}  // namespace fx
