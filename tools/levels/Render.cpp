/*
 * Draws levels in software: level JSON becomes a list of cubes with directions, which is rotated,
 * fitted to a box and rasterised face by face into an RGB image that can be saved as PNG. Cube
 * colours come from one palette shared by the whole process, so a palette load has to come before
 * the drawing that should use it. That palette has no lock, so it must not be loaded while another
 * thread draws. Drawing into the image is clipped at its borders, which lets callers pass shapes
 * that stick out.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "Shapes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace levels {

namespace {
Rgb gPalette[kPaletteSize] = {{0xE6, 0x9F, 0x00}, {0x56, 0xB4, 0xE9}, {0x00, 0x9E, 0x73}, {0xF0, 0xE4, 0x42},
                              {0x00, 0x72, 0xB2}, {0xD5, 0x5E, 0x00}, {0xCC, 0x79, 0xA7}, {0x5D, 0x6D, 0x7E}};

// Needs '#' and six hex digits and ignores anything after them, so a trailing alpha pair is
// dropped. "#E69F00" gives 14 * 16 + 6 = 230 for red.
std::optional<Rgb> ParseHex(const std::string& s) {
    if (s.size() < 7 || s[0] != '#') return std::nullopt;
    // Reads two digits from position i, or gives -1 if either is not hex. The length check above
    // keeps the last index, 6, in range.
    auto hex = [&](size_t i) -> int {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            v *= 16;
            if (c >= '0' && c <= '9') v += c - '0';
            else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
            else return -1;
        }
        return v;
    };
    int r = hex(1), g = hex(3), b = hex(5);
    if (r < 0 || g < 0 || b < 0) return std::nullopt;
    return Rgb{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}
}  // namespace

Rgb PaletteColor(int index) {
    // An index outside the palette gives magenta instead of reading past the array.
    if (index < 0 || index >= kPaletteSize) return {255, 0, 255};
    return gPalette[index];
}

bool LoadPalette(const std::string& assetDir) {
    std::ifstream in(assetDir + "/Cubes/Cube.tpl", std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // the Cube component's ColorMaterials names, looked up in the template's materials
    const nlohmann::json* cube = nullptr;
    // If several components have this type, the last one is used.
    if (j.contains("root") && j["root"].contains("components") && j["root"]["components"].is_array())
        for (const auto& c : j["root"]["components"])
            if (c.is_object() && c.value("type", "") == "Cube") cube = &c;
    if (!cube || !cube->contains("ColorMaterials") || !(*cube)["ColorMaterials"].is_array() || !j.contains("materials")) return false;
    const auto& names = (*cube)["ColorMaterials"];
    // Colours are gathered here first, so a bad entry halfway through leaves the current palette
    // whole.
    Rgb pal[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i) {
        if (static_cast<size_t>(i) >= names.size() || !names[static_cast<size_t>(i)].is_string()) return false;
        const auto& mats = j["materials"];
        std::string name = names[static_cast<size_t>(i)].get<std::string>();
        if (!mats.contains(name) || !mats[name].is_object() || !mats[name].contains("color") || !mats[name]["color"].is_string())
            return false;
        auto c = ParseHex(mats[name]["color"].get<std::string>());
        if (!c) return false;
        pal[i] = *c;
    }
    std::copy(pal, pal + kPaletteSize, gPalette);
    return true;
}

// Pixels are stored row by row from the top, three bytes each with no padding; the index sums in
// set and get and the stride in writePng rely on this.
Image::Image(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3)) {
    for (int i = 0; i < w * h; ++i) {
        px_[static_cast<size_t>(i * 3)] = fill.r;
        px_[static_cast<size_t>(i * 3 + 1)] = fill.g;
        px_[static_cast<size_t>(i * 3 + 2)] = fill.b;
    }
}

void Image::set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    size_t i = static_cast<size_t>((y * w_ + x) * 3);
    px_[i] = c.r;
    px_[i + 1] = c.g;
    px_[i + 2] = c.b;
}

// Outside the image this reads as black, the default Rgb.
Rgb Image::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    size_t i = static_cast<size_t>((y * w_ + x) * 3);
    return {px_[i], px_[i + 1], px_[i + 2]};
}

// Clamping the loops first means a huge rectangle costs no more than the visible part. Corners
// given in reverse order draw nothing.
void Image::rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) set(x, y, c);
}

// Stamps small squares about every half pixel, so the line has no gaps: a length of 10 takes 20
// steps. At least one step is taken, which avoids dividing by zero when both ends coincide.
// Thickness 3 covers -1 to +1 around the path, thickness 2 covers -1 to 0.
void Image::line(double x0, double y0, double x1, double y1, Rgb c, int thickness) {
    double len = std::hypot(x1 - x0, y1 - y0);
    int steps = std::max(1, static_cast<int>(len * 2));
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t)), y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        rect(x - thickness / 2, y - thickness / 2, x + (thickness - 1) / 2, y + (thickness - 1) / 2, c);
    }
}

// Each character takes five columns and one of spacing, and the spacing after the last is left
// out: "AB" at scale 2 is 24 - 2 = 22. text() returns 24 for the same string, since it counts that
// last gap.
int Image::textWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 6 * scale - scale; }

int Image::text(int x, int y, const std::string& s, Rgb c, int scale) {
    int cx = x;
    for (char ch : s) {
        // A character missing from the font has an empty glyph: nothing is drawn, but the position
        // still advances.
        const auto& g = Glyph(ch);
        for (size_t row = 0; row < g.size(); ++row)
            for (size_t col = 0; col < g[row].size(); ++col)
                if (g[row][col] == '#')
                    rect(cx + static_cast<int>(col) * scale, y + static_cast<int>(row) * scale,
                         cx + static_cast<int>(col + 1) * scale - 1, y + static_cast<int>(row + 1) * scale - 1, c);
        cx += 6 * scale;
    }
    return cx - x;
}

bool Image::writePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
}

std::optional<LevelShape> ReadLevelShape(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("blocks") || !j["blocks"].is_array()) {
        if (error) *error = path + ": not a level file";
        return std::nullopt;
    }
    LevelShape s;
    // The JSON accessors throw when a field has the wrong type or a block has no "pos"; the
    // handler turns that into an error message.
    try {
        if (j.contains("rotation")) s.rotation = {j["rotation"].value("x", 0.0), j["rotation"].value("y", 0.0), j["rotation"].value("z", 0.0)};
        for (const auto& b : j["blocks"]) {
            int c = b.value("color", 0);
            // Skipped before either list grows, so cubes and dir stay parallel and share one
            // index.
            if (c == -1) continue;
            const auto& p = b.at("pos");
            Voxel v;
            v.p = {static_cast<int>(std::lround(p.value("x", 0.0))), static_cast<int>(std::lround(p.value("y", 0.0))),
                   static_cast<int>(std::lround(p.value("z", 0.0)))};
            v.color = c;
            s.cubes.push_back(v);
            s.dir.push_back(b.value("dir", 0));
        }
    } catch (const std::exception& e) {
        if (error) *error = path + ": " + e.what();
        return std::nullopt;
    }
    return s;
}

namespace {

// Row-major 3x3 matrix acting on column vectors, so in A * B the right-hand matrix is applied
// first.
struct M3 {
    double m[3][3];
    V3 operator*(const V3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    M3 operator*(const M3& o) const {
        M3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = 0;
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
            }
        return r;
    }
};

// The engine's Euler order: about z, then x, then y, each about the fixed axes.
M3 EulerZXY(V3 deg) {
    const double k = 3.14159265358979323846 / 180.0;
    double cx = std::cos(deg.x * k), sx = std::sin(deg.x * k), cy = std::cos(deg.y * k), sy = std::sin(deg.y * k),
           cz = std::cos(deg.z * k), sz = std::sin(deg.z * k);
    M3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
    M3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
    M3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
    // A turn of 90 about y alone takes +x to (0, 0, -1), which is towards the viewer:
    // DrawIsometric treats smaller z as nearer.
    return ry * (rx * rz);
}

}  // namespace

// Orthographic drawing in two passes: the first finds the rotated bounds to get scale and offset,
// the second fills the visible faces against a depth buffer, so cubes may come in any order. An
// empty shape leaves the image as it was.
void DrawIsometric(Image& img, int x0, int y0, int w, int h, const LevelShape& shape, bool arrows) {
    if (shape.cubes.empty()) return;
    M3 R = EulerZXY(shape.rotation);
    std::unordered_set<Cell, CellHash> occupied;
    for (const Voxel& v : shape.cubes) occupied.insert(v.p);
    // Fit: bounds of the rotated cube corners.
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const Voxel& v : shape.cubes)
        for (int c = 0; c < 8; ++c) {
            // The three bits of c choose the signs of the corner: c = 5 is +x, -y, +z.
            V3 p = R * V3{v.p.x + ((c & 1) ? 0.5 : -0.5), v.p.y + ((c & 2) ? 0.5 : -0.5), v.p.z + ((c & 4) ? 0.5 : -0.5)};
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // Leaves 4 pixels free on each side and takes the tighter ratio, so proportions hold. A 108 by
    // 88 box around a 5 by 5 extent gives min(20, 16) = 16 pixels per cube edge.
    double scale = std::min((w - 8) / std::max(1e-6, maxX - minX), (h - 8) / std::max(1e-6, maxY - minY));
    // Puts the middle of the bounds at the middle of the box. The sign differs for y because
    // screen y grows downwards and is later computed as oy - y * scale.
    double ox = x0 + w / 2.0 - (minX + maxX) / 2 * scale, oy = y0 + h / 2.0 + (minY + maxY) / 2 * scale;
    // Covers only this box and this call, so a second drawing over the same area paints over the
    // first regardless of depth.
    std::vector<double> depth(static_cast<size_t>(w * h), std::numeric_limits<double>::max());

    // The order is the meaning of a block's direction number: face f gets the mark when dir equals
    // f, so 0 is +y and 5 is -z. Reordering the rows would move the marks.
    static const int normals[6][3] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    V3 light{-0.45, 0.8, -0.4};  // from the upper left, in front
    double ll = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    for (size_t ci = 0; ci < shape.cubes.size(); ++ci) {
        const Voxel& v = shape.cubes[ci];
        for (int f = 0; f < 6; ++f) {
            const int* n = normals[f];
            // A face touching another cube can never be seen, so it is skipped.
            if (occupied.count(Cell{v.p.x + n[0], v.p.y + n[1], v.p.z + n[2]})) continue;
            V3 nr = R * V3{static_cast<double>(n[0]), static_cast<double>(n[1]), static_cast<double>(n[2])};
            if (nr.z >= -1e-6) continue;  // faces away from the camera
            // two edge vectors of the face
            V3 a{0, 0, 0}, b{0, 0, 0};
            if (n[0]) {
                a = {0, 1, 0};
                b = {0, 0, 1};
            } else if (n[1]) {
                a = {1, 0, 0};
                b = {0, 0, 1};
            } else {
                a = {1, 0, 0};
                b = {0, 1, 0};
            }
            // Starts from the face centre and steps back half of each edge, so s and t below run
            // from 0 to 1. The top of a cube at the origin starts at (-0.5, 0.5, -0.5).
            V3 corner{v.p.x + n[0] * 0.5 - (a.x + b.x) * 0.5, v.p.y + n[1] * 0.5 - (a.y + b.y) * 0.5,
                      v.p.z + n[2] * 0.5 - (a.z + b.z) * 0.5};
            V3 o = R * corner, ea = R * a, eb = R * b;
            // screen: x right, y down
            double px = ox + o.x * scale, py = oy - o.y * scale;
            double ax = ea.x * scale, ay = -ea.y * scale, bx = eb.x * scale, by = -eb.y * scale;
            // Signed area of the projected face in pixels, and the divisor for s and t; a face
            // seen edge-on has almost none and is dropped.
            double det = ax * by - ay * bx;
            if (std::abs(det) < 1e-9) continue;
            // The normal is already rotated, so the light stays fixed to the screen and does not
            // turn with the level. Faces turned away from it keep a brightness of 0.62.
            double lam = (nr.x * light.x + nr.y * light.y + nr.z * light.z) / ll;
            double shade = 0.62 + 0.38 * std::max(0.0, lam);
            Rgb base = PaletteColor(v.color);
            bool mark = arrows && ci < shape.dir.size() && shape.dir[ci] == f;
            int minPx = static_cast<int>(std::floor(std::min({px, px + ax, px + bx, px + ax + bx})));
            int maxPx = static_cast<int>(std::ceil(std::max({px, px + ax, px + bx, px + ax + bx})));
            int minPy = static_cast<int>(std::floor(std::min({py, py + ay, py + by, py + ay + by})));
            int maxPy = static_cast<int>(std::ceil(std::max({py, py + ay, py + by, py + ay + by})));
            // Width of the dark border as a fraction of the face, about 0.9 pixels: 0.05 at 18
            // pixels per cube. The cap of 0.5 is half a face.
            double edge = std::min(0.5, 0.9 / std::max(1.0, scale));
            // Clipping to the box also keeps the depth index below within its buffer.
            for (int y = std::max(y0, minPy); y <= std::min(y0 + h - 1, maxPy); ++y)
                for (int x = std::max(x0, minPx); x <= std::min(x0 + w - 1, maxPx); ++x) {
                    double qx = x + 0.5 - px, qy = y + 0.5 - py;
                    // Solves q = s * a + t * b by Cramer's rule for the pixel's centre; values
                    // outside 0 to 1 lie off the face.
                    double s = (qx * by - qy * bx) / det, t = (ax * qy - ay * qx) / det;
                    if (s < 0 || s > 1 || t < 0 || t > 1) continue;
                    double d = o.z + s * ea.z + t * eb.z;
                    size_t di = static_cast<size_t>((y - y0) * w + (x - x0));
                    // The nearer surface wins, and at equal depth the face drawn first stays.
                    if (d >= depth[di]) continue;
                    depth[di] = d;
                    double k = shade;
                    if (s < edge || s > 1 - edge || t < edge || t > 1 - edge) k *= 0.72;
                    if (mark && std::abs(s - 0.5) < 0.2 && std::abs(t - 0.5) < 0.2) k *= 0.45;
                    img.set(x, y, {static_cast<uint8_t>(std::min(255.0, base.r * k)), static_cast<uint8_t>(std::min(255.0, base.g * k)),
                                   static_cast<uint8_t>(std::min(255.0, base.b * k))});
                }
        }
    }
}

}  // namespace levels
