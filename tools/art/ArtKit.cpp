/*
 * Turns a folder of SVG files into packed PNG atlas pages plus a JSON index of where each sprite
 * sits. BuildKit drives it: worker threads check, rasterise and measure the sources, and only when
 * every one has succeeded does WriteAtlas call Pack and save the pages and index. Pictures go by
 * their file stem from source to index, and sorting by that name keeps thread timing out of the
 * result. A second, smaller atlas can be made from the sprites a JSON template names, reusing the
 * pictures already rasterised.
 */
#include "ArtKit.h"
#include "ShippedPng.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "engine/assets/Assets.h"

// POSIX leaves this declaration to the program. Rasterise hands it on so that the child process
// inherits the environment.
extern char** environ;

namespace fs = std::filesystem;

namespace art {

namespace {

// Returns false only when the file cannot be opened; an empty file gives an empty string and true.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The value of attribute `name` in a start tag, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    // The leading whitespace stops `width` from matching the end of `stroke-width`. The name goes
    // into the pattern unescaped, so it must hold no regex operators.
    const std::regex re("\\s" + name + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return {};
    // Group 2 is a double-quoted value, group 3 a single-quoted one.
    return m[2].matched ? m[2].str() : m[3].str();
}

// Accepts a positive number, bare or in px: "24" and "24px" pass, while "50%", "2em" and "0" fail.
// `out` may be overwritten even when the result is false.
bool ParseLength(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    const std::string unit(end);
    return out > 0.0f && (unit.empty() || unit == "px");
}

}  // namespace

bool ReadSvgInfo(const std::string& text, SvgInfo& info, std::string& error) {
    const size_t at = text.find("<svg");
    // When there is no <svg, npos is carried over so that one test below covers both a missing and
    // an unclosed tag.
    const size_t close = at == std::string::npos ? at : text.find('>', at);
    if (close == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    const std::string tag = text.substr(at, close - at);
    if (!ParseLength(Attribute(tag, "width"), info.width) || !ParseLength(Attribute(tag, "height"), info.height)) {
        error = "the <svg> element needs width and height in pixels";
        return false;
    }
    const std::string slice = Attribute(tag, "data-slice");
    // A missing attribute and an empty one both mean a sprite without a slice.
    info.hasSlice = !slice.empty();
    if (info.hasSlice) {
        std::istringstream in(slice);
        // The numbers are split by whitespace, so "4,4,4,4" fails at the first comma. They are in
        // SVG units; BuildKit scales them to pixels.
        for (float& v : info.slice)
            if (!(in >> v) || v < 0.0f) {
                error = "data-slice needs four lengths: left top right bottom";
                return false;
            }
        // The stretchable middle must have some size: with a width of 40, left 10 and right 30 add
        // up to 40 and are refused.
        if (info.slice[0] + info.slice[2] >= info.width || info.slice[1] + info.slice[3] >= info.height) {
            error = "data-slice leaves no centre";
            return false;
        }
    }
    return true;
}

// Collects the reason for every rule broken, in table order; an empty list means the text passes.
// BuildKit reports only the first.
std::vector<std::string> CheckSvgRules(const std::string& text) {
    std::vector<std::string> broken;
    struct Rule {
        const char* pattern;
        const char* why;
    };
    // The character after a tag name matters: <textPath does not count as <text. The href rule
    // lets through references such as "#shape" and refuses other non-empty targets, relative file
    // names included.
    static const Rule rules[] = {
        {"<image[\\s>/]", "embeds or links a bitmap (<image>)"},
        {"data:image", "carries a data: picture"},
        {"<text[\\s>]", "bakes text into the picture (<text>)"},
        {"<script[\\s>]", "carries a script"},
        {"<foreignObject", "carries foreign content"},
        {"href\\s*=\\s*[\"'](https?:|file:|[^#\"'])", "links outside the file"},
    };
    for (const Rule& r : rules)
        if (std::regex_search(text, std::regex(r.pattern, std::regex::icase))) broken.emplace_back(r.why);
    return broken;
}

// Runs the external rasteriser to write a PNG, waits for it, then loads that PNG back into `out`.
// Worker threads call this at the same time, so pngPath must differ between calls.
bool Rasterise(const std::string& rsvg, const std::string& svgPath, float zoom, const std::string& pngPath, Picture& out,
               std::string& error) {
    char zoomText[32];
    std::snprintf(zoomText, sizeof zoomText, "%g", zoom);
    // No shell is involved, so paths with spaces need no quoting.
    std::vector<std::string> args = {rsvg, "--format=png", std::string("--zoom=") + zoomText, "--output=" + pngPath, svgPath};
    std::vector<char*> argv;
    // argv points into the strings of `args`, which must therefore stay alive and unchanged until
    // the process has been started. The list ends with a null pointer, as exec-style calls
    // require.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
    if (const int rc = posix_spawnp(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
        error = "cannot start " + rsvg + " (" + std::strerror(rc) + ")";
        return false;
    }
    int status = 0;
    // A child killed by a signal counts as failed too, not just one with a non-zero exit code.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = rsvg + " failed on " + svgPath;
        return false;
    }
    auto sprite = fx::AssetSystem::LoadFile<fx::Sprite>(pngPath, error);
    if (!sprite) return false;
    out.w = sprite->width;
    out.h = sprite->height;
    sprite->pixels();
    out.rgba = std::move(sprite->rgba);
    return true;
}

namespace {
// Repeats a sprite's outermost pixels `n` times around it, so that filtering at its edge (and a
// scaled slice's last texel) reads the sprite's own colour instead of the gap or a neighbour.
void Extrude(std::vector<uint8_t>& page, size_t pw, const PackedSprite& s, int n) {
    // Does no bounds check: the page must have at least `n` pixels of room on every side of the
    // sprite.
    auto px = [&](int x, int y) { return &page[(static_cast<size_t>(y) * pw + static_cast<size_t>(x)) * 4]; };
    for (int y = s.y; y < s.y + s.h; ++y)
        for (int k = 1; k <= n; ++k) {
            std::memcpy(px(s.x - k, y), px(s.x, y), 4);
            std::memcpy(px(s.x + s.w - 1 + k, y), px(s.x + s.w - 1, y), 4);
        }
    // The rows copied below include the side strips filled above, so the corners get the corner
    // pixel's colour. The sides must come first. A sprite 10 wide with n = 2 copies 14 pixels a
    // row.
    const size_t rowBytes = static_cast<size_t>(s.w + 2 * n) * 4;
    for (int k = 1; k <= n; ++k) {
        std::memcpy(px(s.x - n, s.y - k), px(s.x - n, s.y), rowBytes);
        std::memcpy(px(s.x - n, s.y + s.h - 1 + k), px(s.x - n, s.y + s.h - 1), rowBytes);
    }
}
}  // namespace

// Places the pictures on as many pages as needed, then copies their pixels in. Names must be
// unique, because the copying step finds its picture by name. An empty list succeeds with no
// pages.
bool Pack(std::vector<Picture> pictures, int maxPage, int padding, Atlas& out, std::string& error) {
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
    out = Atlas{};
    for (const Picture& p : pictures)
        if (p.w + 2 * padding > maxPage || p.h + 2 * padding > maxPage) {
            error = p.name + " is larger than a page";
            return false;
        }
    // Indices into the sorted pictures that still need a place.
    std::vector<size_t> left(pictures.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    // Every round either places at least one picture or fails, so the loop ends.
    while (!left.empty()) {
        // The smallest square page that takes everything left, else a full page of what fits.
        int side = 256;
        std::vector<stbrp_rect> rects;
        for (;; side *= 2) {
            // Doubling is capped at the limit: with maxPage 1000 the sides tried are 256, 512 and
            // 1000.
            side = std::min(side, maxPage);
            rects.clear();
            for (size_t k = 0; k < left.size(); ++k) {
                stbrp_rect r{};
                r.id = static_cast<int>(k);
                r.w = pictures[left[k]].w + padding;
                r.h = pictures[left[k]].h + padding;
                rects.push_back(r);
            }
            // With at least as many nodes as the target is wide, stb_rect_pack need not round
            // widths up to a coarser grid.
            std::vector<stbrp_node> nodes(static_cast<size_t>(side));
            stbrp_context ctx;
            // The page keeps a padding strip on its left and top; each rect carries one more on
            // its right and bottom.
            stbrp_init_target(&ctx, side - padding, side - padding, nodes.data(), static_cast<int>(nodes.size()));
            stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
            const bool all = stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
            if (all || side >= maxPage) break;
        }
        int usedH = 0;
        std::vector<size_t> rest;
        const int page = static_cast<int>(out.pages.size());
        for (const stbrp_rect& r : rects) {
            // The rect's id is a position in `left`, not in `pictures`, so it takes two lookups.
            const size_t pi = left[static_cast<size_t>(r.id)];
            if (!r.was_packed) {
                rest.push_back(pi);
                continue;
            }
            const Picture& p = pictures[pi];
            // Adding the padding steps over the strip on the left and top. With padding 4, two
            // sprites 100 wide packed at 0 and 104 land at 4 and 108, leaving pixels 104 to 107 as
            // the gap.
            PackedSprite s{p.name, page, r.x + padding, r.y + padding, p.w, p.h, p.border};
            out.sprites.push_back(s);
            usedH = std::max(usedH, s.y + s.h + padding);
        }
        // Without this stop, the same pictures would be tried again forever.
        if (rest.size() == left.size()) {
            error = "nothing fits on a page";
            return false;
        }
        std::sort(rest.begin(), rest.end());
        left = rest;
        // Cuts off the unused bottom of the page, rounding up to a multiple of 4 but not beyond
        // the square: 101 used rows become 104.
        const int h = std::min(side, (usedH + 3) / 4 * 4);
        out.pageSizes.push_back({side, h});
        // Zero-filled, so the space between sprites starts out transparent.
        out.pages.emplace_back(static_cast<size_t>(side) * static_cast<size_t>(h) * 4, 0);
    }
    // Orders sprites by name across pages, which is also the order IndexJson writes them in.
    std::sort(out.sprites.begin(), out.sprites.end(), [](const PackedSprite& a, const PackedSprite& b) { return a.name < b.name; });
    for (const PackedSprite& s : out.sprites) {
        const Picture& p = *std::find_if(pictures.begin(), pictures.end(), [&](const Picture& q) { return q.name == s.name; });
        std::vector<uint8_t>& page = out.pages[static_cast<size_t>(s.page)];
        const size_t pw = static_cast<size_t>(out.pageSizes[static_cast<size_t>(s.page)][0]);
        for (int row = 0; row < s.h; ++row)
            std::memcpy(&page[((static_cast<size_t>(s.y + row)) * pw + static_cast<size_t>(s.x)) * 4],
                        &p.rgba[static_cast<size_t>(row) * static_cast<size_t>(p.w) * 4], static_cast<size_t>(p.w) * 4);
        // Each neighbour takes half of the gap, so the repeated edges cannot overwrite each other.
        // An odd padding leaves one clear pixel between them.
        Extrude(page, pw, s, padding / 2);
    }
    return true;
}

std::string IndexJson(const Atlas& atlas, const std::string& base, float pixelsPerUnit) {
    // One sprite a line, in name order, so that a change to the kit reads well in a diff.
    std::string out = "{\n  \"pixelsPerUnit\": " + nlohmann::json(pixelsPerUnit).dump() + ",\n  \"pages\": [\n";
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        // These file names must match the ones WriteAtlas builds for the pages.
        const nlohmann::json p = {{"file", base + "_" + std::to_string(i) + ".png"}, {"width", atlas.pageSizes[i][0]}, {"height", atlas.pageSizes[i][1]}};
        out += "    " + p.dump() + (i + 1 < atlas.pages.size() ? ",\n" : "\n");
    }
    out += "  ],\n  \"sprites\": {\n";
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const PackedSprite& s = atlas.sprites[i];
        // The rect covers the sprite's own pixels, without the padding or the repeated edge.
        nlohmann::json e = {{"page", s.page}, {"rect", {s.x, s.y, s.w, s.h}}};
        // A border of four zeros is left out, so a reader must take a missing border as none.
        if (s.border != std::array<int, 4>{0, 0, 0, 0}) e["border"] = s.border;
        out += "    " + nlohmann::json(s.name).dump() + ": " + e.dump() + (i + 1 < atlas.sprites.size() ? ",\n" : "\n");
    }
    return out + "  }\n}\n";
}

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

namespace {

// Walks the whole tree and keeps non-empty strings stored under the key "sprite", at whatever
// depth. The set drops repeats and gives name order.
void CollectSpriteNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("sprite"); it != j.end() && it->is_string() && !it->get<std::string>().empty()) out.insert(it->get<std::string>());
        for (const auto& [k, v] : j.items()) CollectSpriteNames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectSpriteNames(v, out);
    }
}

// Packs `pictures` and writes <base>.json with its pages <base>_<n>.png into the output folder.
bool WriteAtlas(const BuildOptions& o, const std::string& base, std::vector<Picture> pictures, std::string& error) {
    std::error_code ec;
    Atlas atlas;
    if (!Pack(std::move(pictures), o.maxPage, o.padding, atlas, error)) return false;
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        const std::string path = o.outDir + "/" + base + "_" + std::to_string(i) + ".png";
        ShippedPngReport r;
        if (!WriteShippedPng(path, atlas.pageSizes[i][0], atlas.pageSizes[i][1], atlas.pages[i], o.paletteError, r)) {
            error = "cannot write " + path;
            return false;
        }
        if (!o.quiet)
            std::printf("flyout-art: page %zu: %d colours, %s, %.1f dB, largest difference %d, %zu bytes\n", i, r.colours,
                        r.palette ? "palette" : "full colour", r.psnr, r.maxError, r.bytes);
    }
    // Pages left over from a larger earlier build would confuse a reader of the folder.
    for (size_t i = atlas.pages.size();; ++i) {
        // Stops at the first number that has no file. If an earlier build wrote four pages and
        // this one two, _2 and _3 are removed and the missing _4 ends the loop.
        const fs::path stale = o.outDir + "/" + base + "_" + std::to_string(i) + ".png";
        if (!fs::remove(stale, ec)) break;
    }
    std::ofstream index(o.outDir + "/" + base + ".json", std::ios::binary);
    // The zoom is the number of pixels rasterised for one SVG unit, so it serves as pixelsPerUnit.
    index << IndexJson(atlas, base, o.zoom);
    if (!index) {
        error = "cannot write the index";
        return false;
    }
    if (!o.quiet) std::printf("flyout-art: %zu sprites on %zu page(s) as %s\n", atlas.sprites.size(), atlas.pages.size(), base.c_str());
    return true;
}

}  // namespace

bool BuildKit(const BuildOptions& o, std::string& error) {
    std::vector<fs::path> sources;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(o.sourceDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".svg") sources.push_back(e.path());
    if (ec || sources.empty()) {
        error = "no SVG sources in " + o.sourceDir;
        return false;
    }
    // Directory order is unspecified; sorting fixes which error is reported when several sources
    // fail.
    std::sort(sources.begin(), sources.end());
    // The intermediate PNGs go here and are left in place after the build.
    const std::string work = o.workDir.empty() ? o.outDir + "/.art-work" : o.workDir;
    fs::create_directories(work, ec);
    fs::create_directories(o.outDir, ec);

    // Sized before the threads start, so each worker writes only to the slots of the indices it
    // took and no lock is needed.
    std::vector<Picture> pictures(sources.size());
    std::vector<std::string> errors(sources.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one worker. A failed source records its reason
        // and the worker moves on to the next.
        for (size_t i; (i = next++) < sources.size();) {
            const fs::path& src = sources[i];
            Picture& p = pictures[i];
            p.name = src.stem().string();
            std::string text, why;
            SvgInfo info;
            if (!ReadText(src.string(), text)) {
                errors[i] = "cannot read";
                continue;
            }
            if (!ReadSvgInfo(text, info, why)) {
                errors[i] = why;
                continue;
            }
            if (auto broken = CheckSvgRules(text); !broken.empty()) {
                errors[i] = broken.front();
                continue;
            }
            if (!Rasterise(o.rsvg, src.string(), o.zoom, work + "/" + p.name + ".png", p, why)) {
                errors[i] = why;
                continue;
            }
            // Catches a rasteriser that read the size differently: 33.3 units at zoom 2 must come
            // out as 67 pixels.
            const int ew = static_cast<int>(std::lround(info.width * o.zoom)), eh = static_cast<int>(std::lround(info.height * o.zoom));
            if (p.w != ew || p.h != eh) {
                errors[i] = "rasterised to " + std::to_string(p.w) + "x" + std::to_string(p.h) + ", expected " + std::to_string(ew) + "x" +
                            std::to_string(eh);
                continue;
            }
            // Slice lengths become whole pixels in the same left, top, right, bottom order: 6
            // units at zoom 2.5 give 15.
            if (info.hasSlice)
                for (size_t k = 0; k < 4; ++k) p.border[k] = static_cast<int>(std::lround(info.slice[k] * o.zoom));
        }
    };
    std::vector<std::thread> threads;
    // Zero or negative jobs still get one thread.
    for (int t = 0; t < std::max(1, o.jobs); ++t) threads.emplace_back(worker);
    // The results may be read only after every worker has finished.
    for (auto& t : threads) t.join();
    // One bad source stops the build before any atlas page is written.
    for (size_t i = 0; i < sources.size(); ++i)
        if (!errors[i].empty()) {
            error = sources[i].filename().string() + ": " + errors[i];
            return false;
        }

    // The loading cover's own small atlas: the first frame decodes and uploads only what it shows.
    std::vector<Picture> cover;
    if (!o.coverTemplate.empty()) {
        std::string text;
        if (!ReadText(o.coverTemplate, text)) {
            error = "cannot read " + o.coverTemplate;
            return false;
        }
        // Exceptions are turned off, so bad JSON comes back as a discarded value, tested next.
        const auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            error = o.coverTemplate + " is not JSON";
            return false;
        }
        std::set<std::string> named;
        CollectSpriteNames(j, named);
        for (const std::string& n : named) {
            auto it = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == n; });
            if (it == pictures.end()) {
                error = o.coverTemplate + " names the missing sprite " + n;
                return false;
            }
            // A copy, so the sprite is in both atlases. It has to be taken before `pictures` is
            // moved into the main one below.
            cover.push_back(*it);
        }
    }
    if (!WriteAtlas(o, o.base, std::move(pictures), error)) return false;
    // Skipped when there is no template or it names no sprite. If this step fails, the main atlas
    // is already on disk.
    if (!cover.empty() && !WriteAtlas(o, o.coverBase, std::move(cover), error)) return false;
    return true;
}

}  // namespace art
