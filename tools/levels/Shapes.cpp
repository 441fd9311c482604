/*
 * Shared groundwork for the shape families: outline tests, random draws, builders that turn a
 * formula or a picture into voxels, the pixel font and the list of families. Formulas work in
 * units where the size s spans -1 to 1, and the builders scale them to whole cells. The random
 * helpers advance the generator the caller passes in, so adding, removing or reordering a draw
 * changes what later draws give for the same seed.
 */
#include <algorithm>
#include <map>

#include "ShapesInternal.h"

namespace levels {

// Even-odd rule: counts the edges crossed by a ray towards +u, and the last point joins the first.
// Testing each end with > counts a shared vertex once and skips level edges, so the division is
// never by zero. In the square from (0,0) to (2,2), the point (1,1) crosses only the edge at 2 and
// is inside. An empty polygon contains nothing.
bool InPolygon(double u, double v, const std::vector<P2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P2 &a = poly[i], &b = poly[j];
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Projects the point on the line and clamps to the ends: for (0,0)-(4,0) and the point (6,0), t
// goes from 1.5 to 1 and the distance is 2. A segment of no length measures to a.
double SegmentDistance(double u, double v, P2 a, P2 b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((u - a.x) * dx + (v - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return Hyp(u - (a.x + t * dx), v - (a.y + t * dy));
}

// The distance has no sign, so it is positive inside the outline as well; InPolygon tells the
// sides apart. Without points it stays at 1e9.
double OutlineDistance(double u, double v, const std::vector<P2>& poly) {
    double d = 1e9;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) d = std::min(d, SegmentDistance(u, v, poly[j], poly[i]));
    return d;
}

// Needs at least one option. A value listed twice takes two slots.
int Pick(Rng& rng, std::initializer_list<int> options) {
    std::vector<int> o(options);
    return o[fx::draw::Index(rng, o.size())];
}

double Uniform(Rng& rng, double lo, double hi) { return fx::draw::Real(rng, lo, hi); }
int UniformInt(Rng& rng, int lo, int hi) { return fx::draw::Int(rng, lo, hi); }
// Makes its draw whatever p is, so changing a probability does not by itself shift the draws that
// follow.
bool Chance(Rng& rng, double p) { return Uniform(rng, 0.0, 1.0) < p; }

// Shuffles the whole list from the back and then cuts it, so the number of draws depends on the
// options and not on count. Asking for more than there are returns them all. Results are distinct
// only if the options are.
std::vector<int> PickDistinct(Rng& rng, std::vector<int> options, int count) {
    for (size_t i = options.size(); i > 1; --i) std::swap(options[i - 1], options[fx::draw::Index(rng, i)]);
    options.resize(std::min(options.size(), static_cast<size_t>(count)));
    return options;
}

std::vector<V3> SpreadPoints(Rng& rng, int count) {
    std::vector<V3> pts;
    // Golden-angle spiral, turned by a random offset so that variants differ.
    double off = Uniform(rng, 0, 2 * kPi);
    for (int i = 0; i < count; ++i) {
        // Heights are the middles of equal bands, 0.75, 0.25, -0.25 and -0.75 for four points.
        // Equal bands hold equal areas of a sphere, so points do not crowd at the poles.
        double y = 1.0 - 2.0 * (i + 0.5) / count;
        double r = std::sqrt(std::max(0.0, 1 - y * y));
        double a = off + i * 2.39996322972865332;
        pts.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
    return pts;
}

// Calls fn for the cells of a box reaching he in each direction, with coordinates in shape units
// and the size of one cell. For s = 7 and he.x = 1, half is 3.5, so x runs from -4 to 4 and cell 3
// is passed as 0.857. Rounding up keeps partly covered border cells in play, and fn decides about
// them. s must be above zero.
Voxels Solid(double s, V3 he, const std::function<int(double, double, double, double)>& fn) {
    Voxels v;
    double half = s / 2.0;
    int nx = static_cast<int>(std::ceil(he.x * half)), ny = static_cast<int>(std::ceil(he.y * half)),
        nz = static_cast<int>(std::ceil(he.z * half));
    double cell = 1.0 / half;
    v.fill({-nx, -ny, -nz}, {nx, ny, nz}, [&](int x, int y, int z) { return fn(x / half, y / half, z / half, cell); });
    v.centre();
    return v;
}

// Uses the same scaling as Solid, but fn sees only the two picture axes; the thickness is left to
// CushionMask through maxHalf and growth.
Voxels Flat(double s, double halfU, double halfV, const std::function<int(double, double, double)>& fn, int maxHalf,
            double growth) {
    Voxels v;
    double half = s / 2.0;
    int nu = static_cast<int>(std::ceil(halfU * half)), nv = static_cast<int>(std::ceil(halfV * half));
    double cell = 1.0 / half;
    CushionMask(v, -nu, -nv, nu, nv, [&](int x, int y) { return fn(x / half, y / half, cell); }, maxHalf, growth);
    v.centre();
    return v;
}

Voxels GlyphBlock(const std::vector<std::string>& rows, double s, int front, int side) {
    int k = std::max(1, static_cast<int>(s));
    double frac = s - k;
    int depth = 1 + static_cast<int>(frac * (k + 1));
    Voxels v;
    Picture pic{rows};
    v.picture(pic, [&](char) { return side; }, 0, pic.height() * k, 0, depth - 1, k);
    // Has to run before centre(), because the test for the front layer relies on depth still
    // starting at z = 0.
    v.paint([&](const Cell& c, int) { return c.z == 0 ? front : -1; });
    v.centre();
    return v;
}

// Glyphs are seven rows of five characters with '#' for ink. Lower case is read as upper case, and
// an unknown character gives an empty list, so callers should loop over the rows they get and not
// assume seven.
const std::vector<std::string>& Glyph(char ch) {
    static const std::map<char, std::vector<std::string>> font = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
        {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
        {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
        {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
        {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
        {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    static const std::vector<std::string> none;
    char up = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    auto it = font.find(up);
    return it == font.end() ? none : it->second;
}

// Built once on the first call and not changed afterwards, so references and the pointers from
// FindFamily stay valid.
const std::vector<Family>& Families() {
    static const std::vector<Family> all = [] {
        std::vector<Family> f;
        AddGeometricFamilies(f);
        AddPictureFamilies(f);
        AddObjectFamilies(f);
        return f;
    }();
    return all;
}

// The first match wins, so if two families shared a name, the one added earlier would hide the
// other. An unknown name gives null.
const Family* FindFamily(const std::string& name) {
    for (const Family& f : Families())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace levels
