/*
 * Turns UTF-8 text into coloured, positioned quads that sample a distance-field glyph atlas.
 * ParseRichText yields one coloured codepoint per character, LayoutText fetches each glyph from
 * FontAtlas, breaks lines and appends the quads, and FitTextSize repeats that layout at shrinking
 * sizes. Glyphs are kept at one base size and scaled at layout time, so one atlas entry serves
 * each text size. The atlas is shared state that a lookup can grow or clear, so layout finishes
 * its lookups before it computes texture coordinates. A face has to be added first, as layout
 * returns zero lines without one.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/log/Log.h"
#include "engine/math/Color.h"

namespace fx {

// ---------------------------------------------------------------- rich text

namespace {

// Needs i < s.size() and moves i on by at least one byte, so the caller's loop ends on malformed
// input too. The lead byte gives the length and the top bits, and each continuation byte adds six
// more: E2 82 AC goes 0x2, 0x82, 0x20AC.
uint32_t DecodeUtf8(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    int len = 0;
    uint32_t cp = 0, minCp = 0;
    if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, minCp = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, minCp = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, minCp = 0x10000;
    else {
        i += 1;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const int c = cont(static_cast<size_t>(k));
        if (c < 0) {
            // Skips only the lead byte and the continuations that were good. The byte that broke
            // the sequence is decoded afresh, so E2 82 41 gives one U+FFFD and then 'A'.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | static_cast<uint32_t>(c);
    }
    i += static_cast<size_t>(len);
    // Rejects overlong forms (C0 80 would decode to 0, below the minimum 0x80), surrogates and
    // values past the Unicode range. The whole sequence has already been consumed here.
    if (cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

// Matches the exact lower-case name and leaves out untouched when there is none.
bool ParseNamedColor(std::string_view n, vec4& out) {
    struct Named {
        const char* name;
        vec4 c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 1, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    for (const auto& x : names)
        if (n == x.name) return out = x.c, true;
    return false;
}

}  // namespace

std::vector<TextChar> ParseRichText(const std::string& s, const vec4& base, bool rich) {
    std::vector<TextChar> out;
    out.reserve(s.size());
    // The base colour stays at the bottom and is never popped, so surplus closing tags are
    // harmless and back() is valid.
    std::vector<vec4> stack{base};
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            // The length limit keeps a stray '<' from pairing with a distant '>'. A tag that is
            // not handled falls through and only its '<' becomes text, so in "<<#fff>" the second
            // '<' is still tried as a tag.
            if (close != std::string::npos && close - i <= 48) {
                std::string_view tag(s.data() + i + 1, close - i - 1);
                bool handled = false;
                vec4 c;
                if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                    handled = true;
                } else {
                    std::string_view value;
                    if (!tag.empty() && tag[0] == '#') value = tag;
                    else if (tag.substr(0, 6) == "color=") {
                        value = tag.substr(6);
                        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                            value = value.substr(1, value.size() - 2);
                    }
                    if (!value.empty() && (ParseHexColor(value, c) || ParseNamedColor(value, c))) {
                        // Alpha is multiplied by the base alpha, not by the enclosing tag's, so a
                        // faded label fades its coloured parts too and nesting does not compound:
                        // 0.5 in a tag on a base of 0.5 gives 0.25.
                        stack.push_back(vec4(vec3(c), c.a * base.a));
                        handled = true;
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const uint32_t cp = DecodeUtf8(s, i);
        // Dropped so that "\r\n" counts as a single line break.
        if (cp == '\r') continue;
        out.push_back({cp, stack.back()});
    }
    return out;
}

// ---------------------------------------------------------------- font atlas

struct FontAtlas::Impl {
    // The font info points into bytes, so the buffer must stay alive and unchanged as long as info
    // is used.
    struct Face {
        std::vector<unsigned char> bytes;
        stbtt_fontinfo info{};
        float scale = 1.0f;
    };
    std::vector<std::unique_ptr<Face>> faces;
};

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) { reset(1024); }
FontAtlas::~FontAtlas() = default;

// Empties the atlas and the glyph cache together, since cached positions mean nothing once the
// pixels are gone. All rows become dirty so that the cleared image is uploaded as well.
void FontAtlas::reset(int size) {
    size_ = size;
    pixels_.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = bandLeft_ = 0;
    dirtyMin_ = 0;
    dirtyMax_ = size - 1;
}

bool FontAtlas::addFace(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        std::ifstream f(p, std::ios::binary);
        if (!f) continue;
        std::ostringstream ss;
        ss << f.rdbuf();
        const std::string data = ss.str();
        auto face = std::make_unique<Impl::Face>();
        face->bytes.assign(data.begin(), data.end());
        // stb_truetype does not check lengths, so a file too short for a font header is turned
        // away before it is read. The -1 also keeps stbtt_InitFont from running.
        const int offset = face->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
            Log::Warning("[GlRenderer] not a usable font: " + p);
            continue;
        }
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBasePixels);
        // Only the first face sets the line metrics, so glyphs from later faces share its baseline
        // and line height.
        if (impl_->faces.empty()) {
            int asc = 0, desc = 0, gap = 0;
            stbtt_GetFontVMetrics(&face->info, &asc, &desc, &gap);
            ascent_ = static_cast<float>(asc) * face->scale;
            descent_ = static_cast<float>(desc) * face->scale;
            lineGap_ = static_cast<float>(gap) * face->scale;
        }
        impl_->faces.push_back(std::move(face));
        loaded_ = true;
        paths_.push_back(p);
        // Characters cached before may have resolved to the missing glyph although the new face
        // has them, so the cache starts again.
        reset(size_);
        return true;
    }
    std::string list;
    for (const auto& p : paths) list += (list.empty() ? "" : ", ") + p;
    Log::Warning("[GlRenderer] no font found (tried " + list + ")");
    return false;
}

bool FontAtlas::has(uint32_t cp) const {
    for (const auto& f : impl_->faces)
        if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp))) return true;
    return false;
}

// Returns a cached glyph or builds one. A character no face has uses index 0 of the first face,
// its missing glyph. A later call may clear the cache and end the returned reference, so callers
// that look up several glyphs should copy them, as LayoutText does.
const GlyphInfo& FontAtlas::glyph(uint32_t cp) {
    if (!loaded_) return missing_;
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    GlyphInfo g;
    int index = 0;
    for (size_t f = 0; f < impl_->faces.size() && !index; ++f) {
        index = stbtt_FindGlyphIndex(&impl_->faces[f]->info, static_cast<int>(cp));
        if (index) g.face = static_cast<int>(f);
    }
    const Impl::Face& face = *impl_->faces[static_cast<size_t>(g.face)];
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * face.scale;
    g.valid = true;
    int w = 0, h = 0, xo = 0, yo = 0;
    // Blanks get an advance but no bitmap. For the rest the outline edge is stored as 128 and
    // falls by 16 per pixel outwards, reaching 0 at the 8 pixels of padding.
    unsigned char* sdf = (cp == ' ' || cp == '\t' || cp == 0x3000)
                             ? nullptr
                             : stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128, kDistScale, &w, &h, &xo, &yo);
    // A glyph with no outline, or too big for the atlas, keeps w and h at 0: layout then draws
    // nothing but still advances the pen.
    if (sdf && w > 0 && h > 0 && w < size_ && h < size_) {
        // Glyphs are packed left to right on shelves as high as their tallest glyph. The spare
        // pixel keeps texture filtering from picking up a neighbour.
        if (shelfX_ + w + 1 > size_) {
            shelfY_ += shelfH_ + 1;
            shelfX_ = bandLeft_;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 1 > size_) {
            if (size_ < 2048) {
                // Grow: old glyphs keep their pixel places.
                std::vector<uint8_t> old = std::move(pixels_);
                const int oldSize = size_;
                size_ = 2048;
                pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
                // Copied row by row because the stride changes: row 1 starts at byte 1024 in the
                // old image and at 2048 in the new one.
                for (int row = 0; row < oldSize; ++row)
                    std::memcpy(&pixels_[static_cast<size_t>(row) * static_cast<size_t>(size_)], &old[static_cast<size_t>(row) * static_cast<size_t>(oldSize)],
                                static_cast<size_t>(oldSize));
                // Continue on a fresh column band to the right of the old area.
                shelfY_ = 0;
                shelfX_ = oldSize;
                shelfH_ = 0;
                dirtyMin_ = 0;
                dirtyMax_ = size_ - 1;
                // Later shelves must start here too; going back to column 0 would overwrite the
                // old glyphs.
                bandLeft_ = oldSize;
            } else {
                reset(size_);
                // Tells callers that the positions they hold are void. The current glyph is then
                // packed into the emptied atlas.
                ++generation_;
            }
            if (shelfX_ + w + 1 > size_) {
                shelfY_ += shelfH_ + 1;
                shelfX_ = bandLeft_;
                shelfH_ = 0;
            }
        }
        g.x = shelfX_;
        g.y = shelfY_;
        g.w = w;
        g.h = h;
        g.xoff = static_cast<float>(xo);
        g.yoff = static_cast<float>(yo);
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * static_cast<size_t>(size_) + static_cast<size_t>(g.x)], sdf + row * w, static_cast<size_t>(w));
        dirtyMin_ = std::min(dirtyMin_, g.y);
        dirtyMax_ = std::max(dirtyMax_, g.y + h - 1);
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Stored even without a bitmap, so blanks and missing characters are not looked up again.
    return glyphs_[cp] = g;
}

// Works from the cache only: both characters must have been through glyph() first, otherwise the
// result is 0. Pairs from different faces have no common kerning and also give 0.
float FontAtlas::kern(uint32_t a, uint32_t b) const {
    auto ia = glyphs_.find(a), ib = glyphs_.find(b);
    if (ia == glyphs_.end() || ib == glyphs_.end() || ia->second.face != ib->second.face) return 0.0f;
    const Impl::Face& face = *impl_->faces[static_cast<size_t>(ia->second.face)];
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(a), static_cast<int>(b))) * face.scale;
}

bool FontAtlas::takeDirty(int& rowMin, int& rowMax) {
    if (dirtyMax_ < dirtyMin_) return false;
    rowMin = dirtyMin_;
    rowMax = dirtyMax_;
    // An inverted range means nothing is dirty, and lets the next glyph's min and max set both
    // ends. Taking the range clears it, so it serves one consumer.
    dirtyMin_ = 1 << 30;
    dirtyMax_ = -1;
    return true;
}

// ---------------------------------------------------------------- layout

namespace {
bool BreaksAnywhere(uint32_t cp) {
    // CJK scripts and full-width forms wrap between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
}  // namespace

int LayoutText(FontAtlas& font, const std::vector<TextChar>& chars, float pixelSize, const Rect& rect, TextAlign align,
               std::vector<PlacedGlyph>& out) {
    if (!font.loaded() || chars.empty() || pixelSize <= 0.0f) return 0;
    const float k = pixelSize / FontAtlas::kBasePixels;
    std::vector<GlyphInfo> gl(chars.size());
    // If the atlas was cleared midway, glyphs fetched earlier have stale places, so all are
    // fetched again. The limit of two passes keeps a text that overfills the atlas from looping
    // forever.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int gen = font.generation();
        for (size_t i = 0; i < chars.size(); ++i) gl[i] = font.glyph(chars[i].codepoint);
        if (font.generation() == gen) break;  // nothing was evicted meanwhile
    }
    std::vector<float> adv(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        adv[i] = gl[i].advance * k;
        if (i + 1 < chars.size()) adv[i] += font.kern(chars[i].codepoint, chars[i + 1].codepoint) * k;
    }

    struct Line {
        size_t begin, end;  // [begin, end) characters drawn
        float width;
    };
    std::vector<Line> lines;
    // Half a pixel of slack keeps rounding from wrapping a text that is exactly as wide as the
    // rect.
    const float maxWidth = rect.size().x + 0.5f;
    size_t start = 0;
    for (;;) {
        float x = 0.0f;
        size_t i = start, lastBreak = std::string::npos;  // where the next line may start
        bool forced = false;
        for (; i < chars.size(); ++i) {
            const uint32_t cp = chars[i].codepoint;
            if (cp == '\n') {
                forced = true;
                break;
            }
            // The i > start test puts at least one character on each line, so a rect narrower than
            // a glyph still makes progress. Spaces may hang over the edge, as they are trimmed
            // below.
            if (x + adv[i] > maxWidth && i > start && cp != ' ') break;
            x += adv[i];
            if (cp == ' ') lastBreak = i + 1;
            else if (BreaksAnywhere(cp) || (i + 1 < chars.size() && BreaksAnywhere(chars[i + 1].codepoint))) lastBreak = i + 1;
        }
        size_t end = i, next = i;
        if (forced) next = i + 1;
        else if (i < chars.size() && lastBreak != std::string::npos && lastBreak > start) end = next = lastBreak;
        size_t trimmed = end;
        while (trimmed > start && chars[trimmed - 1].codepoint == ' ') --trimmed;
        float w = 0.0f;
        for (size_t j = start; j < trimmed; ++j) w += adv[j];
        lines.push_back({start, trimmed, w});
        // A newline always opens another line, so "a\n" has two lines, the last one empty, and
        // spaces after a newline are kept.
        if (!forced) {
            if (i >= chars.size()) break;
            while (next < chars.size() && chars[next].codepoint == ' ') ++next;  // a wrapped line drops its leading spaces
            if (next >= chars.size()) break;
        }
        start = next;
    }

    const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * k;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(align);
    // Relies on TextAlign being numbered row by row from the top left: 5 gives column 2 and row 1,
    // right-aligned in the middle.
    const int col = a % 3, row = a / 3;  // row 0 top, 1 middle, 2 bottom
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;
    // Read only after the glyph lookups, since growth from 1024 to 2048 halves the coordinates of
    // a given pixel.
    const float atlas = static_cast<float>(font.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& L = lines[li];
        const float baseline = top - font.ascent() * k - lineHeight * static_cast<float>(li);
        float x = rect.min.x;
        if (col == 1) x = rect.center().x - L.width * 0.5f;
        if (col == 2) x = rect.max.x - L.width;
        for (size_t j = L.begin; j < L.end; ++j) {
            const GlyphInfo& g = gl[j];
            if (g.w > 0 && g.h > 0) {
                PlacedGlyph p;
                // Glyph offsets run y down and the rect y up, hence the subtraction. With k 0.5,
                // yoff -40 and h 50, the quad spans from 5 below the baseline to 20 above it.
                p.min = vec2(x + g.xoff * k, baseline - (g.yoff + static_cast<float>(g.h)) * k);
                p.max = vec2(x + (g.xoff + static_cast<float>(g.w)) * k, baseline - g.yoff * k);
                p.uvMin = vec2(static_cast<float>(g.x) / atlas, static_cast<float>(g.y) / atlas);
                p.uvMax = vec2(static_cast<float>(g.x + g.w) / atlas, static_cast<float>(g.y + g.h) / atlas);
                p.color = chars[j].color;
                out.push_back(p);
            }
            x += adv[j];
        }
    }
    return static_cast<int>(lines.size());
}

float FitTextSize(FontAtlas& font, const std::vector<TextChar>& chars, float pixelSize, float minPixelSize, const Rect& rect) {
    if (!font.loaded() || chars.empty() || pixelSize <= 0.0f) return pixelSize;
    const float floor = std::clamp(minPixelSize, 1.0f, pixelSize);
    // Counts the lines the text asks for itself; LayoutText returning more than this means
    // something wrapped.
    int own = 1;
    for (const TextChar& c : chars) own += c.codepoint == '\n' ? 1 : 0;
    const float perPixel = (font.ascent() - font.descent() + font.lineGap()) / FontAtlas::kBasePixels;
    const float room = std::max(rect.size().y, perPixel * pixelSize * static_cast<float>(own)) + 0.5f;
    std::vector<PlacedGlyph> scratch;
    auto fits = [&](float size, bool wrapped) {
        scratch.clear();
        const int lines = LayoutText(font, chars, size, rect, TextAlign::TopLeft, scratch);
        if (!wrapped && lines > own) return false;
        return perPixel * size * static_cast<float>(lines) <= room;
    };
    for (bool wrapped : {false, true})
        for (float size = pixelSize;; size = std::max(floor, size * 0.94f)) {
            if (fits(size, wrapped)) return size;
            if (size <= floor) break;
        }
    return floor;
}

}  // namespace fx
