/*
 * Builds and edits sparse voxel models, all held in one hash map from cell to colour index. The
 * solid primitives test the cells of a whole-number box around a shape and write those whose
 * colour is not negative. Later writes replace earlier ones, so drawing order decides the colour
 * where shapes overlap. Passes such as centring, hollowing and keeping one piece act on what has
 * been drawn so far, so they come after the drawing. Pictures feed colours to flat extrusions and
 * to cushions, whose depth comes from a distance transform.
 */
#include "Voxels.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace levels {

// The longest row sets the width, so rows may differ in length; with no rows it is 0.
int Picture::width() const {
    size_t w = 0;
    for (const auto& r : rows) w = std::max(w, r.size());
    return static_cast<int>(w);
}

// A column past the end of its own short row counts as empty. Blank characters return before the
// legend is asked, so a legend need not handle them.
int Picture::at(int u, int v, const std::function<int(char)>& legend) const {
    if (v < 0 || v >= height() || u < 0) return -1;
    const std::string& r = rows[static_cast<size_t>(v)];
    if (u >= static_cast<int>(r.size())) return -1;
    char ch = r[static_cast<size_t>(u)];
    if (ch == '.' || ch == ' ') return -1;
    return legend(ch);
}

int Voxels::get(int x, int y, int z) const {
    auto it = cells_.find(Cell{x, y, z});
    return it == cells_.end() ? -1 : it->second;
}

// A default Bounds is the empty box that empty() recognises. The first cell therefore replaces
// both corners; taking the minimum against the default would wrongly pin the box to the origin.
Bounds Voxels::bounds() const {
    Bounds b;
    bool first = true;
    for (const auto& [p, c] : cells_) {
        if (first) {
            b.lo = b.hi = p;
            first = false;
            continue;
        }
        b.lo.x = std::min(b.lo.x, p.x);
        b.lo.y = std::min(b.lo.y, p.y);
        b.lo.z = std::min(b.lo.z, p.z);
        b.hi.x = std::max(b.hi.x, p.x);
        b.hi.y = std::max(b.hi.y, p.y);
        b.hi.z = std::max(b.hi.z, p.z);
    }
    return b;
}

// Keys are unique, so the comparison never ties and the order is fully determined.
std::vector<Voxel> Voxels::sorted() const {
    std::vector<Voxel> out;
    out.reserve(cells_.size());
    for (const auto& [p, c] : cells_) out.push_back({p, c});
    std::sort(out.begin(), out.end(), [](const Voxel& a, const Voxel& b) {
        if (a.p.y != b.p.y) return a.p.y < b.p.y;
        if (a.p.z != b.p.z) return a.p.z < b.p.z;
        return a.p.x < b.p.x;
    });
    return out;
}

void Voxels::centre() {
    Bounds b = bounds();
    if (b.empty()) return;
    auto mid = [](int lo, int hi) {
        // floor of the midpoint, so that odd and even extents both land symmetric or one cell off
        int s = lo + hi;
        // Plain division rounds towards zero, so negative sums are handled apart: -3 and 0 sum to
        // -3, which gives -2, not -1.
        return s >= 0 ? s / 2 : -((-s + 1) / 2);
    };
    int dx = -mid(b.lo.x, b.hi.x), dy = -mid(b.lo.y, b.hi.y), dz = -mid(b.lo.z, b.hi.z);
    if (dx == 0 && dy == 0 && dz == 0) return;
    // The shifted cells go into a second map, because writing them back in place could overwrite
    // cells that have not moved yet.
    std::unordered_map<Cell, int, CellHash> moved;
    moved.reserve(cells_.size());
    for (const auto& [p, c] : cells_) moved[Cell{p.x + dx, p.y + dy, p.z + dz}] = c;
    cells_.swap(moved);
}

// Cells are visited in hash order, so a colour should depend on the arguments alone and not on
// earlier calls.
void Voxels::paint(const std::function<int(const Cell&, int)>& fn) {
    for (auto& [p, c] : cells_) {
        int n = fn(p, c);
        if (n >= 0) c = n;
    }
}

void Voxels::carve(const std::function<bool(const Cell&)>& pred) {
    // Erasing invalidates the iterator, so the loop carries on from the one erase returns.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (pred(it->first))
            it = cells_.erase(it);
        else
            ++it;
    }
}

static const int kN6[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

void Voxels::hollow(int thickness) {
    // Breadth-first distance from the outside, through filled cells.
    std::unordered_map<Cell, int, CellHash> dist;
    std::deque<Cell> q;
    // Cells with at least one empty neighbour start at distance 1. The break queues each of them
    // once. Enclosed cavities count as outside too.
    for (const auto& [p, c] : cells_) {
        for (const auto& d : kN6) {
            if (!has(p.x + d[0], p.y + d[1], p.z + d[2])) {
                dist[p] = 1;
                q.push_back(p);
                break;
            }
        }
    }
    while (!q.empty()) {
        Cell p = q.front();
        q.pop_front();
        int dp = dist[p];
        // Cells at the limit spread no further. A 5x5x5 cube with thickness 2 loses only its
        // centre cell, which is at distance 3. The surface is seeded before this test, so it stays
        // even for thickness 0.
        if (dp >= thickness) continue;
        for (const auto& d : kN6) {
            Cell n{p.x + d[0], p.y + d[1], p.z + d[2]};
            if (!cells_.count(n) || dist.count(n)) continue;
            dist[n] = dp + 1;
            q.push_back(n);
        }
    }
    carve([&](const Cell& p) { return !dist.count(p); });
}

// Flood-fills one piece at a time, numbering the pieces and remembering the largest. Starting
// cells come from sorted(), so the numbering is the same on every run.
void Voxels::keepLargestPiece() {
    std::unordered_map<Cell, int, CellHash> piece;
    int best = -1;
    size_t bestSize = 0;
    int id = 0;
    for (const Voxel& v : sorted()) {
        if (piece.count(v.p)) continue;
        size_t n = 0;
        std::deque<Cell> q{v.p};
        piece[v.p] = id;
        while (!q.empty()) {
            Cell p = q.front();
            q.pop_front();
            ++n;
            for (const auto& d : kN6) {
                Cell m{p.x + d[0], p.y + d[1], p.z + d[2]};
                if (!cells_.count(m) || piece.count(m)) continue;
                piece[m] = id;
                q.push_back(m);
            }
        }
        // The strict comparison gives a tie to the piece found first, the one whose first cell
        // comes earliest in sorted order.
        if (n > bestSize) {
            bestSize = n;
            best = id;
        }
        ++id;
    }
    carve([&](const Cell& p) { return piece[p] != best; });
}

// Where both models have a cell, the colour from `o` wins. Pass a different object, since
// inserting may rehash the map being walked.
void Voxels::merge(const Voxels& o, int dx, int dy, int dz) {
    for (const auto& [p, c] : o.cells_) cells_[Cell{p.x + dx, p.y + dy, p.z + dz}] = c;
}

// The mirror plane runs through the cells at x = 0, which stay in place, so merging a model with
// its mirror does not double the middle.
Voxels Voxels::mirroredX() const {
    Voxels m;
    for (const auto& [p, c] : cells_) m.set(-p.x, p.y, p.z, c);
    return m;
}

void Voxels::fill(const Cell& lo, const Cell& hi, const std::function<int(int, int, int)>& fn) {
    // Results are collected before anything is written, so `fn` can look at the model as it was
    // before the call.
    std::vector<Voxel> found;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z)
            for (int x = lo.x; x <= hi.x; ++x) {
                int c = fn(x, y, z);
                if (c >= 0) found.push_back({{x, y, z}, c});
            }
    cells_.reserve(cells_.size() + found.size());
    for (const Voxel& v : found) cells_[v.p] = v.color;
}

// Corners may come in any order and both are included: 0 to 2 is three cells wide. A negative
// colour draws nothing.
void Voxels::box(int x0, int y0, int z0, int x1, int y1, int z1, int c) {
    fill({std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)},
         {std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}, [c](int, int, int) { return c; });
}

// The radii must be above zero, since the test divides by them. Cells are tested at their whole
// coordinates: a radius of 1.5 around 0 reaches x = 1 (0.44) but not x = 2 (1.78).
void Voxels::ellipsoid(V3 ce, V3 r, int c) {
    Cell lo{static_cast<int>(std::floor(ce.x - r.x)), static_cast<int>(std::floor(ce.y - r.y)),
            static_cast<int>(std::floor(ce.z - r.z))};
    Cell hi{static_cast<int>(std::ceil(ce.x + r.x)), static_cast<int>(std::ceil(ce.y + r.y)),
            static_cast<int>(std::ceil(ce.z + r.z))};
    fill(lo, hi, [&](int x, int y, int z) {
        double dx = (x - ce.x) / r.x, dy = (y - ce.y) / r.y, dz = (z - ce.z) / r.z;
        return dx * dx + dy * dy + dz * dz <= 1.0 ? c : -1;
    });
}

void Voxels::cylinderY(double cx, double cz, double r, int y0, int y1, int c) {
    int lx = static_cast<int>(std::floor(cx - r)), hx = static_cast<int>(std::ceil(cx + r));
    int lz = static_cast<int>(std::floor(cz - r)), hz = static_cast<int>(std::ceil(cz + r));
    fill({lx, std::min(y0, y1), lz}, {hx, std::max(y0, y1), hz}, [&](int x, int, int z) {
        double dx = x - cx, dz = z - cz;
        // With the axis on a whole cell, radius 1 gives a plus of five cells per layer, and 1.5
        // fills the 3x3 square, as 1 + 1 is below 2.25.
        return dx * dx + dz * dz <= r * r ? c : -1;
    });
}

void Voxels::cylinderX(double cy, double cz, double r, int x0, int x1, int c) {
    int ly = static_cast<int>(std::floor(cy - r)), hy = static_cast<int>(std::ceil(cy + r));
    int lz = static_cast<int>(std::floor(cz - r)), hz = static_cast<int>(std::ceil(cz + r));
    fill({std::min(x0, x1), ly, lz}, {std::max(x0, x1), hy, hz}, [&](int, int y, int z) {
        double dy = y - cy, dz = z - cz;
        return dy * dy + dz * dz <= r * r ? c : -1;
    });
}

void Voxels::cylinderZ(double cx, double cy, double r, int z0, int z1, int c) {
    int lx = static_cast<int>(std::floor(cx - r)), hx = static_cast<int>(std::ceil(cx + r));
    int ly = static_cast<int>(std::floor(cy - r)), hy = static_cast<int>(std::ceil(cy + r));
    fill({lx, ly, std::min(z0, z1)}, {hx, hy, std::max(z0, z1)}, [&](int x, int y, int) {
        double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r * r ? c : -1;
    });
}

void Voxels::lathe(double cx, double cz, int y0, int y1, const std::function<double(int)>& radius,
                   const std::function<int(int, double, double)>& color) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        double r = radius(y);
        if (r < 0) continue;
        int lx = static_cast<int>(std::floor(cx - r)), hx = static_cast<int>(std::ceil(cx + r));
        int lz = static_cast<int>(std::floor(cz - r)), hz = static_cast<int>(std::ceil(cz + r));
        for (int z = lz; z <= hz; ++z)
            for (int x = lx; x <= hx; ++x) {
                double dx = x - cx, dz = z - cz;
                double d = std::sqrt(dx * dx + dz * dz);
                // The small tolerance keeps cells lying exactly on the radius when rounding puts
                // them just outside.
                if (d > r + 1e-9) continue;
                int c = color(y, d, std::atan2(dz, dx));
                if (c >= 0) set(x, y, z, c);
            }
    }
}

void Voxels::picture(const Picture& pic, const std::function<int(char)>& legend, int left, int top, int z0,
                     int z1, int scale) {
    for (int v = 0; v < pic.height(); ++v)
        for (int u = 0; u < pic.width(); ++u) {
            int c = pic.at(u, v, legend);
            if (c < 0) continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    for (int z = std::min(z0, z1); z <= std::max(z0, z1); ++z)
                        set(left + u * scale + sx, top - v * scale - sy, z, c);
        }
}

// Takes the mask's colours once, finds each cell's distance to the outline in two sweeps, then
// turns the distance into a depth on both sides of z = 0.
void CushionMask(Voxels& v, int x0, int y0, int x1, int y1, const std::function<int(int, int)>& colorAt,
                 int maxHalfDepth, double growth) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w <= 0 || h <= 0) return;
    std::vector<int> col(static_cast<size_t>(w * h), -1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) col[static_cast<size_t>((y - y0) * w + (x - x0))] = colorAt(x, y);
    // Chamfer distance (in cells) to the nearest empty cell or the border.
    const int inf = std::numeric_limits<int>::max() / 4;
    // The starting value is a quarter of the int maximum, so adding a step of 3 or 4 cannot
    // overflow.
    std::vector<int> d(col.size(), inf);
    auto idx = [&](int x, int y) { return static_cast<size_t>(y * w + x); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (col[idx(x, y)] < 0) d[idx(x, y)] = 0;
    // Everything beyond the grid reads as distance 0, so a mask that fills its box still gets an
    // outline at the border.
    auto get = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : d[idx(x, y)]; };
    // Straight steps cost 3 and diagonal ones 4, close to the ratio of 1 to 1.41. This sweep
    // carries distances from the left and from lower y, and the next one brings them back from the
    // other sides; both are needed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& c = d[idx(x, y)];
            c = std::min({c, get(x - 1, y) + 3, get(x, y - 1) + 3, get(x - 1, y - 1) + 4, get(x + 1, y - 1) + 4});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& c = d[idx(x, y)];
            c = std::min({c, get(x + 1, y) + 3, get(x, y + 1) + 3, get(x + 1, y + 1) + 4, get(x - 1, y + 1) + 4});
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = col[idx(x, y)];
            if (c < 0) continue;
            double dist = d[idx(x, y)] / 3.0;  // 1 at the outline
            // With growth 0.5, a cell three steps in has distance 3 and half depth 1, so it fills
            // z = -1 to 1. The tiny addend stops rounding from losing a layer.
            int half = std::min(maxHalfDepth, static_cast<int>(std::floor((dist - 1.0) * growth + 1e-9)));
            // Outline cells come out at 0, so every coloured cell of the mask gets at least the
            // layer z = 0.
            half = std::max(0, half);
            for (int z = -half; z <= half; ++z) v.set(x + x0, y + y0, z, c);
        }
}

void Voxels::cushion(const Picture& pic, const std::function<int(char)>& legend, int scale, int maxHalfDepth,
                     double growth) {
    int w = pic.width() * scale, h = pic.height() * scale;
    // The model's lower left corner lands at the origin. The row is flipped because y grows
    // upwards: with 5 rows at scale 2, y = 9 reads row 0 and y = 0 reads row 4.
    CushionMask(
        *this, 0, 0, w - 1, h - 1,
        [&](int x, int y) { return pic.at(x / scale, (h - 1 - y) / scale, legend); }, maxHalfDepth, growth);
}

}  // namespace levels
