/*
 * Reads a sprite atlas index from JSON, loads its page pictures and turns a frame into textured
 * quads. Parsing checks the index alone and leaves the pages unloaded; the asset loader then adds
 * them in index order, so a frame's page number fits the file, size and picture lists alike. Any
 * error discards the whole atlas with a message. Quad building needs only the frame and the page
 * size, with frame coordinates counted from the picture's top left and screen coordinates running
 * upwards.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/ui/UI.h"

namespace fx {

// The result points into the atlas's own table, so it must not outlive the atlas; null means no
// such name.
const SpriteFrame* SpriteAtlas::find(const std::string& name) const {
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
}

const Sprite* SpriteAtlas::page(const SpriteFrame& f) const {
    // Also covers an atlas that has been parsed but whose pages are not loaded yet, where the list
    // is empty.
    if (f.page < 0 || static_cast<size_t>(f.page) >= pages.size()) return nullptr;
    return pages[static_cast<size_t>(f.page)].get();
}

namespace {
// Demands exactly `n` integers, so 1.5 or a short array fails. On failure `out` may be partly
// written.
bool ReadInts(const nlohmann::json& j, int* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number_integer()) return false;
        out[i] = j[i].get<int>();
    }
    return true;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        if (!it->is_number() || it->get<double>() <= 0.0 || it->get<double>() > 64.0) {
            error = "bad pixelsPerUnit";
            return nullptr;
        }
        atlas->pixelsPerUnit = it->get<float>();
    }
    const auto pages = j.find("pages");
    if (pages == j.end() || !pages->is_array() || pages->empty()) {
        error = "no pages";
        return nullptr;
    }
    for (const auto& p : *pages) {
        if (!p.is_object() || !p.contains("file") || !p["file"].is_string()) {
            error = "page without a file";
            return nullptr;
        }
        int size[2] = {0, 0};
        // A missing width or height becomes a JSON null here, which ReadInts refuses, so absent
        // and mistyped sizes share one error.
        const nlohmann::json wh = {p.value("width", nlohmann::json()), p.value("height", nlohmann::json())};
        if (!ReadInts(wh, size, 2) || size[0] <= 0 || size[1] <= 0 || size[0] > 16384 || size[1] > 16384) {
            error = "bad page size";
            return nullptr;
        }
        const std::string file = p["file"].get<std::string>();
        // Page files are named relative to the index, so absolute paths and any name containing
        // ".." are refused.
        if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
            error = "bad page file name";
            return nullptr;
        }
        atlas->pageFiles.push_back(file);
        atlas->pageSizes.emplace_back(size[0], size[1]);
    }
    const auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_object()) {
        error = "no sprites";
        return nullptr;
    }
    for (const auto& [name, s] : sprites->items()) {
        SpriteFrame f;
        f.name = name;
        int r[4];
        if (!s.is_object() || !s.contains("page") || !s["page"].is_number_integer() || !s.contains("rect") || !ReadInts(s["rect"], r, 4)) {
            error = "sprite " + name + ": needs a page and a rect";
            return nullptr;
        }
        f.page = s["page"].get<int>();
        f.x = r[0], f.y = r[1], f.w = r[2], f.h = r[3];
        if (f.page < 0 || static_cast<size_t>(f.page) >= atlas->pageSizes.size()) {
            error = "sprite " + name + ": no such page";
            return nullptr;
        }
        const ivec2 ps = atlas->pageSizes[static_cast<size_t>(f.page)];
        // Written as a subtraction so that a huge x plus w cannot overflow. On a 256-wide page a
        // 64-wide frame may start at 192 at most.
        if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || f.x > ps.x - f.w || f.y > ps.y - f.h) {
            error = "sprite " + name + ": rect outside its page";
            return nullptr;
        }
        if (s.contains("border")) {
            int b[4];
            // The order is left, top, right, bottom. Opposite borders may together fill the frame
            // but not overlap, or the middle would have a negative size.
            if (!ReadInts(s["border"], b, 4) || *std::min_element(b, b + 4) < 0 || b[0] + b[2] > f.w || b[1] + b[3] > f.h) {
                error = "sprite " + name + ": bad border";
                return nullptr;
            }
            f.left = b[0], f.top = b[1], f.right = b[2], f.bottom = b[3];
        }
        atlas->frames.emplace(name, std::move(f));
    }
    return atlas;
}

template <>
std::shared_ptr<SpriteAtlas> AssetSystem::LoadFile<SpriteAtlas>(const std::string& address, std::string& error) {
    std::string text;
    if (!ReadFile(address, text, error)) return nullptr;
    auto atlas = SpriteAtlas::Parse(text, error);
    if (!atlas) return nullptr;
    const size_t slash = address.find_last_of('/');
    // The slash is kept, so "ui/main.json" gives "ui/" and an address without a slash gives an
    // empty prefix.
    const std::string dir = slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
    for (size_t i = 0; i < atlas->pageFiles.size(); ++i) {
        std::string pageError;
        auto page = LoadFile<Sprite>(dir + atlas->pageFiles[i], pageError);
        if (!page) {
            error = atlas->pageFiles[i] + ": " + pageError;
            return nullptr;
        }
        // Frame rects were checked against the sizes in the index and texture coordinates are
        // divided by a page size, so a picture of another size would show the wrong areas.
        if (page->width != atlas->pageSizes[i].x || page->height != atlas->pageSizes[i].y) {
            error = atlas->pageFiles[i] + ": picture size differs from the index";
            return nullptr;
        }
        page->address = dir + atlas->pageFiles[i];
        atlas->pages.push_back(std::move(page));
    }
    return atlas;
}

namespace {
// Splits [a, b] at the two borders (in target pixels), shrinking both when they do not fit.
void Split(float a, float b, float lo, float hi, float out[4]) {
    const float len = b - a;
    if (lo + hi > len && lo + hi > 0.0f) {
        // Both borders shrink by the same factor: 20 and 40 in a length of 30 become 10 and 20,
        // leaving a middle of zero width.
        const float k = len / (lo + hi);
        lo *= k;
        hi *= k;
    }
    out[0] = a;
    out[1] = a + lo;
    out[2] = b - hi;
    out[3] = b;
}
}  // namespace

// Appends to `out` without clearing it, and adds nothing for an empty frame, page or rectangle. In
// each quad uv0 is the picture's top left and uv1 its bottom right, while min and max are the
// bottom left and top right on screen.
void BuildSpriteQuads(const SpriteFrame& f, ivec2 pageSize, ImageType type, FillMethod method, float fillAmount, const Rect& rect,
                      float pixelsPerPagePixel, std::vector<SpriteQuad>& out) {
    if (pageSize.x <= 0 || pageSize.y <= 0 || f.w <= 0 || f.h <= 0) return;
    const vec2 inv(1.0f / static_cast<float>(pageSize.x), 1.0f / static_cast<float>(pageSize.y));
    const vec2 uv0 = vec2(static_cast<float>(f.x), static_cast<float>(f.y)) * inv;
    const vec2 uv1 = vec2(static_cast<float>(f.x + f.w), static_cast<float>(f.y + f.h)) * inv;
    if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;

    // A sliced image whose frame has no borders falls through to the single quad below.
    if (type == ImageType::Sliced && f.sliced()) {
        float xs[4], ys[4], us[4], vs[4];
        const float k = std::max(pixelsPerPagePixel, 0.0f);
        Split(rect.min.x, rect.max.x, static_cast<float>(f.left) * k, static_cast<float>(f.right) * k, xs);
        // y up on screen, v down the picture: the bottom border sits at the rect's bottom.
        Split(rect.min.y, rect.max.y, static_cast<float>(f.bottom) * k, static_cast<float>(f.top) * k, ys);
        us[0] = uv0.x, us[1] = static_cast<float>(f.x + f.left) * inv.x, us[2] = static_cast<float>(f.x + f.w - f.right) * inv.x, us[3] = uv1.x;
        // Runs from the picture's bottom to its top, matching ys, so these values decrease.
        vs[0] = uv1.y, vs[1] = static_cast<float>(f.y + f.h - f.bottom) * inv.y, vs[2] = static_cast<float>(f.y + f.top) * inv.y, vs[3] = uv0.y;
        // A middle span squeezed below its picture size would be sampled from a far smaller
        // mipmap, where the sprite's surroundings bleed in (a line through a small button):
        // it shows the middle of its span at the corners' scale instead.
        auto middle = [k](const float* pos, const float* uv, float texel, float out[2]) {
            out[0] = uv[1], out[1] = uv[2];
            // The span is converted back to page pixels. With 10-pixel borders, a 10-pixel middle
            // and k = 2, a 50-wide target leaves 10 for the middle, which shows the central 5 page
            // pixels; a span of 20 or more shows all 10.
            const float span = pos[2] - pos[1], shown = k > 0.0f ? span / k * texel : 0.0f;
            if (span <= 0.0f || std::fabs(uv[2] - uv[1]) <= shown) return;
            // copysign keeps the direction of the span, which is negative for v.
            const float mid = (uv[1] + uv[2]) * 0.5f, half = std::copysign(shown * 0.5f, uv[2] - uv[1]);
            out[0] = mid - half, out[1] = mid + half;
        };
        float mu[2], mv[2];
        middle(xs, us, inv.x, mu);
        middle(ys, vs, inv.y, mv);
        // Edges 1 and 2 have two coordinates each: the middle column takes the narrowed ones, the
        // corner columns keep the true border. Rows work the same way.
        auto u = [&](int i, int col) { return col == 1 ? mu[i - 1] : us[i]; };
        auto v = [&](int i, int row) { return row == 1 ? mv[i - 1] : vs[i]; };
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Cells without area are dropped, such as those of a missing border or a middle
                // squeezed to nothing.
                if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
                out.push_back({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {u(col, col), v(row + 1, row)}, {u(col + 1, col), v(row, row)}});
            }
        return;
    }

    SpriteQuad q{rect.min, rect.max, uv0, uv1};
    if (type == ImageType::Filled) {
        const float a = std::clamp(fillAmount, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        if (method == FillMethod::Horizontal) {
            q.max.x = rect.min.x + (rect.max.x - rect.min.x) * a;
            q.uv1.x = uv0.x + (uv1.x - uv0.x) * a;
        } else if (method == FillMethod::Vertical) {
            q.max.y = rect.min.y + (rect.max.y - rect.min.y) * a;
            // Fills from the bottom up: at 0.25 the quad keeps its lowest quarter, and uv0.y moves
            // down to show only the picture's lowest quarter, so the image is cut and not
            // squashed.
            q.uv0.y = uv1.y - (uv1.y - uv0.y) * a;
        }
    }
    out.push_back(q);
}

}  // namespace fx
