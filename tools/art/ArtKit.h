#pragma once
// The interface art kit's build: SVG sources rasterised by rsvg-convert, packed into atlas
// pages with stb_rect_pack, written as PNG pages plus a JSON index. The same sources give the
// same bytes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Picture {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;             // top row first, straight alpha
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice: left, top, right, bottom (pixels)
};

// What the build needs from a source's root element: its layout size and, for panels and
// buttons, `data-slice="left top right bottom"` in layout units.
struct SvgInfo {
    float width = 0, height = 0;
    std::array<float, 4> slice{0, 0, 0, 0};
    bool hasSlice = false;
};
bool ReadSvgInfo(const std::string& svgText, SvgInfo& info, std::string& error);

// Rules every source keeps: no embedded or linked bitmaps, no text elements, no scripts.
// Returns the broken rules, empty when the source is clean.
std::vector<std::string> CheckSvgRules(const std::string& svgText);

// Runs rsvg-convert (no shell) and reads the picture back.
bool Rasterise(const std::string& rsvg, const std::string& svgPath, float zoom, const std::string& pngPath, Picture& out,
               std::string& error);

struct PackedSprite {
    std::string name;
    int page = 0, x = 0, y = 0, w = 0, h = 0;
    std::array<int, 4> border{0, 0, 0, 0};
};
struct Atlas {
    std::vector<std::vector<uint8_t>> pages;  // RGBA
    std::vector<std::array<int, 2>> pageSizes;
    std::vector<PackedSprite> sprites;        // in name order
};

// Packs pictures (any order; they are sorted by name) into as few pages of at most
// `maxPage` pixels a side as fit, with `padding` pixels around each: the inner half repeats the
// sprite's edge pixels, the outer half stays transparent.
bool Pack(std::vector<Picture> pictures, int maxPage, int padding, Atlas& out, std::string& error);

// The JSON index, with page files named `<base>_<n>.png`.
std::string IndexJson(const Atlas& atlas, const std::string& base, float pixelsPerUnit);
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

struct BuildOptions {
    std::string sourceDir, outDir, workDir, rsvg = "rsvg-convert";
    std::string base = "Interface";
    // When set, the sprites this template names also go into an atlas of their own, <coverBase>
    // (the loading cover's, so that the first frame needs only its few sprites).
    std::string coverTemplate, coverBase = "Cover";
    float zoom = 2.0f;
    int maxPage = 2048, padding = 4, jobs = 4;
    // A page ships as a palette picture when no channel moves by more than this (premultiplied).
    int paletteError = 2;
    bool quiet = false;
};
// Rasterises every *.svg of sourceDir and writes outDir/<base>.json and the pages.
bool BuildKit(const BuildOptions& o, std::string& error);

// Every sprite of the atlas at its raster size with its name, then every nine-slice sprite at
// three sizes.
bool DrawSheet(const std::string& indexPath, const std::string& fontPath, const std::string& outPng, std::string& error);

}  // namespace art
