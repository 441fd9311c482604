// The contact sheet of the kit: every sprite at its raster size under its name, then every
// nine-slice sprite stretched to three sizes through the same slicing the game draws with.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "ArtKit.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"

namespace art {

namespace {

// Colour stays in floats, three per pixel in row order, so overlapping draws are rounded once, in
// rgba().
struct Canvas {
    int w = 0, h = 0;
    std::vector<float> px;  // RGB, opaque
    void init(int width, int height) {
        w = width;
        h = height;
        px.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0.0f);
        // A soft checker shows where pictures are transparent.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Squares are 16 pixels wide: at x = 20, y = 0 the sum is 1 + 0, so the darker
                // triple is used.
                const bool odd = ((x / 16) + (y / 16)) & 1;
                const float c[3] = {odd ? 0.455f : 0.49f, odd ? 0.53f : 0.565f, odd ? 0.61f : 0.645f};
                std::memcpy(&px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3], c, sizeof c);
            }
    }
    // The canvas is opaque, so blending needs no destination alpha: 1.0 at alpha 0.25 over 0.4
    // gives 0.3 + 0.25 = 0.55. Clipping here lets glyphs and frames run past the border without
    // checks of their own.
    void over(int x, int y, const float rgb[3], float a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0.0f) return;
        float* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
        for (int c = 0; c < 3; ++c) d[c] = d[c] * (1.0f - a) + rgb[c] * a;
    }
    std::vector<uint8_t> rgba() const {
        // Filling with 255 already makes the alpha opaque; the loop below writes just the colour
        // channels.
        std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
        for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i)
            for (size_t c = 0; c < 3; ++c) out[i * 4 + c] = static_cast<uint8_t>(std::lround(std::clamp(px[i * 3 + c], 0.0f, 1.0f) * 255.0f));
        return out;
    }
};

// After load(), `info` points into `bytes`, so that buffer must stay unchanged while the font is
// used, and a copied Font would still refer to the first one's buffer.
struct Font {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
    bool load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string s = ss.str();
        bytes.assign(s.begin(), s.end());
        // The size test comes first so that an empty or tiny file does not reach the parser.
        ok = bytes.size() > 12 && stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0));
        return ok;
    }
    // Advances are summed in font units, then scaled and rounded up once. Kerning is left out here
    // and in draw(), so the two agree. Without a font the width is 0 and the layout goes by sprite
    // widths alone.
    int width(const std::string& text, float size) const {
        if (!ok) return 0;
        const float k = stbtt_ScaleForPixelHeight(&info, size);
        int adv = 0, lsb = 0, total = 0;
        for (char c : text) {
            stbtt_GetCodepointHMetrics(&info, c, &adv, &lsb);
            total += adv;
        }
        return static_cast<int>(std::ceil(static_cast<float>(total) * k));
    }
    // Draws `text` with its top at y.
    void draw(Canvas& cv, int x, int y, const std::string& text, float size, const float rgb[3]) const {
        if (!ok) return;
        const float k = stbtt_ScaleForPixelHeight(&info, size);
        int asc = 0, desc = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
        // Glyph offsets are relative to the baseline, so the scaled ascent is added to the top: y
        // = 100 and an ascent of 14.6 pixels put it at 115.
        const int base = y + static_cast<int>(std::lround(static_cast<float>(asc) * k));
        // The pen keeps its fraction and is cut to whole pixels just for placing a glyph, so
        // rounding does not add up along the text.
        float pen = static_cast<float>(x);
        for (char c : text) {
            int w = 0, h = 0, xo = 0, yo = 0;
            // stb allocates the bitmap, which is why it is freed for each glyph. A space has no
            // outline and comes back with zero size, so the loops do nothing.
            unsigned char* bmp = stbtt_GetCodepointBitmap(&info, k, k, c, &w, &h, &xo, &yo);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) cv.over(static_cast<int>(pen) + xo + i, base + yo + j, rgb, bmp[j * w + i] / 255.0f);
            stbtt_FreeBitmap(bmp, nullptr);
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, c, &adv, &lsb);
            pen += static_cast<float>(adv) * k;
        }
    }
};

// Bilinear sample of a page, straight alpha, at page pixel coordinates.
void Sample(const fx::Sprite& page, float x, float y, float rgb[3], float& a) {
    // Pixel centres lie at .5, so the shift makes x = 10.5 hit column 10 exactly, while x = 11.0
    // becomes 10.5 and mixes columns 10 and 11 equally.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            // Clamping repeats the border pixels, so samples near the page's edge stay inside its
            // buffer.
            const int sx = std::clamp(x0 + i, 0, page.width - 1), sy = std::clamp(y0 + j, 0, page.height - 1);
            const uint8_t* p = &page.pixels()[(static_cast<size_t>(sy) * static_cast<size_t>(page.width) + static_cast<size_t>(sx)) * 4];
            const float wgt = (i ? fx : 1.0f - fx) * (j ? fy : 1.0f - fy);
            const float pa = p[3] / 255.0f;
            for (int c = 0; c < 3; ++c) acc[c] += p[c] / 255.0f * pa * wgt;  // premultiplied while filtering
            acc[3] += pa * wgt;
        }
    a = acc[3];
    // Back to straight colour, which over() expects; zero alpha has no colour to recover and would
    // divide by zero.
    for (int c = 0; c < 3; ++c) rgb[c] = a > 0.0f ? acc[c] / a : 0.0f;
}

// Draws a frame into the box at (x, y) (top-left) of size w x h through the game's slicing.
void DrawFrame(Canvas& cv, const fx::SpriteAtlas& atlas, const fx::SpriteFrame& f, fx::ImageType type, int x, int y, int w, int h) {
    const fx::Sprite* page = atlas.page(f);
    if (!page) return;
    std::vector<fx::SpriteQuad> quads;
    // The quads are built in a box that starts at zero with y up; x and y are added when a pixel
    // is written.
    fx::Rect rect{{0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h)}};
    fx::BuildSpriteQuads(f, atlas.pageSizes[static_cast<size_t>(f.page)], type, fx::FillMethod::Horizontal, 1.0f, rect, 1.0f, quads);
    for (const fx::SpriteQuad& q : quads) {
        for (int py = 0; py < h; ++py) {
            const float cy = static_cast<float>(h - py) - 0.5f;  // y up inside the box
            // Half-open tests give a pixel centre on a shared edge to one quad, where blending it
            // twice would show as a seam. They also reject quads of zero size before the divisions
            // below.
            if (cy < q.min.y || cy >= q.max.y) continue;
            for (int pxl = 0; pxl < w; ++pxl) {
                const float cx = static_cast<float>(pxl) + 0.5f;
                if (cx < q.min.x || cx >= q.max.x) continue;
                // Linear across the quad: cx = 2.5 in a quad from 0 to 10 with u from 0.2 to 0.4
                // gives 0.25. For v the distance is taken from the top edge, since uv0 belongs
                // there.
                const float u = q.uv0.x + (cx - q.min.x) / (q.max.x - q.min.x) * (q.uv1.x - q.uv0.x);
                const float v = q.uv0.y + (q.max.y - cy) / (q.max.y - q.min.y) * (q.uv1.y - q.uv0.y);
                float rgb[3], a = 0.0f;
                Sample(*page, u * static_cast<float>(page->width), v * static_cast<float>(page->height), rgb, a);
                cv.over(x + pxl, y + py, rgb, a);
            }
        }
    }
}

}  // namespace

// An atlas that fails to load ends the call with the loader's message. A missing font does not:
// width() and draw() then do nothing, and the sheet is written without labels.
bool DrawSheet(const std::string& indexPath, const std::string& fontPath, const std::string& outPng, std::string& error) {
    auto atlas = fx::AssetSystem::LoadFile<fx::SpriteAtlas>(indexPath, error);
    if (!atlas) return false;
    Font font;
    if (!font.load(fontPath)) font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");

    const int kWidth = 2000, kMargin = 24, kLabel = 18, kGap = 20;
    const float white[3] = {1, 1, 1}, ink[3] = {0.12f, 0.14f, 0.2f};
    struct Item {
        // Points into atlas->frames, so the atlas has to outlive both item lists. In `cells` w is
        // the width of the cell, label included; in `sliced` it is the width to draw.
        const fx::SpriteFrame* f;
        int x, y, w, h;
    };
    // Lay out first (to know the height), then draw.
    std::vector<Item> cells;
    int x = kMargin, y = kMargin + 40, rowH = 0;
    for (const auto& [name, f] : atlas->frames) {
        // The wider of picture and name, so that neighbouring labels do not overlap.
        const int cw = std::max(f.w, font.width(name, kLabel));
        if (x + cw > kWidth - kMargin) {
            x = kMargin;
            y += rowH + kGap;
            rowH = 0;
        }
        cells.push_back({&f, x, y, cw, f.h});
        x += cw + kGap;
        rowH = std::max(rowH, f.h + kLabel + 8);
    }
    // Closes the last row and leaves 40 pixels for the second heading, drawn at slicedTop - 40.
    y += rowH + kGap + 40;
    const int slicedTop = y;
    std::vector<Item> sliced;
    for (const auto& [name, f] : atlas->frames) {
        if (!f.sliced()) continue;
        const int left = kMargin + 260;
        // The borders plus a little middle to stretch: borders of 20 and 20 give a width of 64.
        const int small[2] = {f.left + f.right + 24, f.top + f.bottom + 16};
        const int large[2] = {std::max(f.w * 5 / 2, 480), f.h * 5 / 4};
        // The large one takes what is left of the row when the natural size is already wide.
        const int room = kWidth - kMargin - left - small[0] - f.w - 2 * kGap;
        // For a frame 1500 wide with borders of 20 and 20, room is 88 and replaces the wanted
        // 3750. Room can even be negative, so the small width is the floor.
        const int sizes[3][2] = {{small[0], small[1]}, {f.w, f.h}, {std::max(std::min(large[0], room), small[0]), large[1]}};
        int rx = left, rh = 0;
        for (const auto& s : sizes) {
            // Exactly three items go in per frame; the drawing loop relies on that when it labels
            // every third one.
            sliced.push_back({&f, rx, y, s[0], s[1]});
            rx += s[0] + kGap;
            rh = std::max(rh, s[1]);
        }
        y += rh + kGap;
    }
    Canvas cv;
    cv.init(kWidth, y + kMargin);
    font.draw(cv, kMargin, kMargin, "Sprites (raster size, 2x layout)", 28, white);
    for (const Item& c : cells) {
        // Uses the frame's own width, because c.w may have been widened for the label.
        DrawFrame(cv, *atlas, *c.f, fx::ImageType::Simple, c.x, c.y, c.f->w, c.f->h);
        font.draw(cv, c.x, c.y + c.h + 4, c.f->name, kLabel, ink);
    }
    font.draw(cv, kMargin, slicedTop - 40, "Nine-slice sprites at three sizes", 28, white);
    for (size_t i = 0; i < sliced.size(); ++i) {
        const Item& c = sliced[i];
        if (i % 3 == 0) font.draw(cv, kMargin, c.y + 4, c.f->name, kLabel, ink);
        DrawFrame(cv, *atlas, *c.f, fx::ImageType::Sliced, c.x, c.y, c.w, c.h);
    }
    if (!WritePng(outPng, cv.w, cv.h, cv.rgba())) {
        error = "cannot write " + outPng;
        return false;
    }
    return true;
}

}  // namespace art
