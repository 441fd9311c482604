#pragma once
// Text for the user interface: rich-text colour tags, a signed-distance glyph atlas built on
// demand from a TrueType font, and line layout with wrapping and the nine alignments.
// No GL here; the renderer uploads the atlas pixels when they change.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UI.h"

namespace fx {

struct TextChar {
    uint32_t codepoint;
    vec4 color;
};

// Decodes UTF-8 (bad bytes become U+FFFD) and, when `rich`, applies colour tags:
// <#RGB>, <#RRGGBB>, <#RRGGBBAA>, <color=#...>, <color="#...">, <color=red> and </color>
// (nested tags restore the outer colour). Anything else that looks like a tag stays text.
std::vector<TextChar> ParseRichText(const std::string& utf8, const vec4& baseColor, bool rich);

struct GlyphInfo {
    bool valid = false;
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels (top row first)
    float xoff = 0, yoff = 0;        // base pixels from the pen, y down, to the bitmap's top-left
    float advance = 0;               // base pixels
    int face = 0;
};

class FontAtlas {
public:
    static constexpr float kBasePixels = 48.0f;  // glyph size in the atlas
    static constexpr int kPadding = 8;           // pixels of distance field around each glyph
    static constexpr float kDistScale = 128.0f / kPadding;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Adds the first readable font of the list as the next face; a glyph comes from the first
    // face that has it (Latin first, then the CJK font). False (logged) when none is a font.
    bool addFace(const std::vector<std::string>& paths);
    bool loaded() const { return loaded_; }
    const std::vector<std::string>& paths() const { return paths_; }

    // The glyph, rasterised into the atlas on first use. Invalidates on a full atlas (the
    // atlas is cleared and `generation` goes up: callers lay their text out again).
    const GlyphInfo& glyph(uint32_t codepoint);
    // Whether a face has the character (a glyph of it would not be the missing-glyph box).
    bool has(uint32_t codepoint) const;
    float kern(uint32_t a, uint32_t b) const;  // base pixels
    float ascent() const { return ascent_; }   // base pixels
    float descent() const { return descent_; } // base pixels (negative)
    float lineGap() const { return lineGap_; }

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows changed since the last call to takeDirty, or false when none.
    bool takeDirty(int& rowMin, int& rowMax);
    int generation() const { return generation_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool loaded_ = false;
    std::vector<std::string> paths_;
    float ascent_ = 38, descent_ = -10, lineGap_ = 0;
    int size_ = 1024;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0, bandLeft_ = 0;
    int dirtyMin_ = 1 << 30, dirtyMax_ = -1;
    int generation_ = 0;
    GlyphInfo missing_;
    void reset(int size);
};

struct PlacedGlyph {
    vec2 min, max;      // pixels, y up
    vec2 uvMin, uvMax;  // atlas, 0..1, v down
    vec4 color;
};

// Lays text out in `rect` (pixels, y up) at `pixelSize`, wrapping at the rect's width; returns
// the number of lines (0 when nothing is laid out).
int LayoutText(FontAtlas& font, const std::vector<TextChar>& chars, float pixelSize, const Rect& rect, TextAlign align,
               std::vector<PlacedGlyph>& out);

// The size, from `pixelSize` down to `minPixelSize`, at which the text fits `rect`: first the
// largest that keeps it to its own lines, then the largest that fits wrapped where the rect is
// tall enough for the extra lines; the floor when neither fits. A rect lower than the text's own
// lines at full size counts as that high, so a label that fits today keeps its size.
float FitTextSize(FontAtlas& font, const std::vector<TextChar>& chars, float pixelSize, float minPixelSize, const Rect& rect);

}  // namespace fx
