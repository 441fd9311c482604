// Geometric families: boxes, cages, pyramids, spheres, drums, rings, crosses, stairs, arches,
// gems, towers, spirals, hourglasses, planets, dice and gifts.
#include <algorithm>

#include "ShapesInternal.h"

namespace levels {
namespace {

// Builds the geometric models, from boxes and spheres to dice and gifts. Builders draw their
// random choices first and then colour cells with a callback that returns a colour, or -1 to leave
// the cell empty. Blocky shapes count whole cells from zero through Voxels::fill, while round ones
// test a formula at cell centres through Solid, in units where the model spans about -1..1. The
// callbacks never touch rng: scattered details come from a hash of the position and a seed drawn
// beforehand, so the picture doesn't depend on the order in which cells are visited.
// AddGeometricFamilies hands the builders to the caller's list.
int Round(double a) { return static_cast<int>(std::lround(a)); }

// Index of the bounding-box face a cell is nearest to: 0 -x, 1 +x, 2 -y, 3 +y, 4 -z, 5 +z.
int NearestFace(int x, int y, int z, int X, int Y, int Z) {
    // Distance in cells to the six faces, in the numbering used for the result. With X = 5, a cell
    // at x = 4 has d[1] = 0 and so lies on the +x face.
    const int d[6] = {x, X - 1 - x, y, Y - 1 - y, z, Z - 1 - z};
    // top and front win ties, so that the edges belong to the faces the viewer sees
    static const int order[6] = {3, 4, 0, 1, 5, 2};
    int m = *std::min_element(d, d + 6);
    // The first face in this order that reaches the minimum wins. A cell on the top front edge has
    // d[3] = d[4] = 0 and counts as top.
    for (int i : order)
        if (d[i] == m) return i;
    // The minimum is one of the six distances and the order lists all six faces, so the loop has
    // returned by now; this only gives the function a value on every path.
    return 0;
}

Voxels BuildBox(double s, Rng& rng) {
    static const double ratios[][3] = {{1, 1, 1}, {1.4, 0.7, 1}, {0.8, 1.3, 0.8}, {1.2, 1, 0.8}, {1.5, 0.6, 0.7}};
    const auto& r = ratios[UniformInt(rng, 0, 4)];
    int pattern = UniformInt(rng, 0, 5);
    // Six colours are needed because pattern 1 indexes them by face number 0..5; the other
    // patterns use the first two or three, or none.
    auto cols = PickDistinct(rng, {R, O, Y, G, B, P, W}, 6);
    uint64_t tileSeed = rng();
    // The lower bound of 1 keeps a thin side from vanishing: at s = 2 the ratio 0.6 gives 1.2,
    // which rounds to 1.
    int X = std::max(1, Round(s * r[0])), Yh = std::max(1, Round(s * r[1])), Z = std::max(1, Round(s * r[2]));
    // Has to come before band, tile and third, which are derived from the final sizes.
    if (pattern == 3) X = Yh = Z = std::max(2, Round(s));  // the puzzle cube is a cube
    Voxels v;
    // A quarter of the height. With Yh = 12 a band is 3 cells, so the three colours run 0, 1, 2
    // and then 0 again at the top.
    int band = std::max(1, Round(Yh / 4.0));
    int tile = std::max(1, Round(std::max(X, Z) / 4.0));
    int third = std::max(1, Round(X / 3.0));
    v.fill({0, 0, 0}, {X - 1, Yh - 1, Z - 1}, [&](int x, int y, int z) {
        switch (pattern) {
            case 0: return cols[static_cast<size_t>((y / band) % 3)];
            case 1: return cols[static_cast<size_t>(NearestFace(x, y, z, X, Yh, Z))];
            case 2: return cols[static_cast<size_t>(((x / tile) + (y / tile) + (z / tile)) % 2)];
            case 3: {
                int f = NearestFace(x, y, z, X, Yh, Z);
                // a and b number the sticker along the two axes that run across the face: y and z
                // on the x faces, x and z on the y faces, x and y on the z faces.
                int a = (f <= 1) ? y / third : x / third, b = (f >= 4) ? y / third : z / third;
                // The hash depends on face and sticker only, so all cells of one sticker get the
                // same colour. The shifts and the multiplication below mix the bits, because both
                // the low bits and those from bit 8 up are used.
                uint64_t h = tileSeed ^ (static_cast<uint64_t>(f) * 0x9E3779B97F4A7C15ull) ^
                             (static_cast<uint64_t>(a) * 0xC2B2AE3D27D4EB4Full) ^ (static_cast<uint64_t>(b) * 0x165667B19E3779F9ull);
                h ^= h >> 29;
                h *= 0xBF58476D1CE4E5B9ull;
                h ^= h >> 32;
                // Indexed by the NearestFace number, so the order matters. A third of the hashes
                // draw a colour from this table instead, and one in six of those hits the face's
                // own again, which leaves about 5 stickers in 18 off colour.
                static const int six[6] = {R, O, Y, G, B, W};
                // mostly the face's own colour, like a cube a few turns from solved
                return (h % 3 == 0) ? six[(h >> 8) % 6] : six[f];
            }
            case 4: return cols[static_cast<size_t>(((x + y) / std::max(1, tile)) % 3)];
            default: {
                // Counts the axes on which the cell touches the boundary: 1 is a face, 2 an edge,
                // 3 a corner. A side one cell long still counts once, since both tests are joined
                // by "or".
                int edges = (x == 0 || x == X - 1) + (y == 0 || y == Yh - 1) + (z == 0 || z == Z - 1);
                return edges >= 2 ? K : O;  // a crate
            }
        }
    });
    v.centre();
    return v;
}

Voxels BuildCage(double s, Rng& rng) {
    int n = std::max(3, Round(s));
    int t = std::max(1, Round(n / 7.0));
    bool core = Chance(rng, 0.5);
    auto cols = PickDistinct(rng, {R, O, Y, G, B, P}, 3);
    Voxels v;
    v.fill({0, 0, 0}, {n - 1, n - 1, n - 1}, [&](int x, int y, int z) {
        // True within t cells of either end. With n = 14 the bars are t = 2 thick, so 0, 1, 12 and
        // 13 qualify.
        auto edge = [&](int a) { return a < t || a >= n - t; };
        // Three axes near an end make a corner block and two make a bar. One is an open face and
        // none the inside, and both stay empty apart from the core.
        int e = edge(x) + edge(y) + edge(z);
        if (e == 3) return cols[0];
        if (e == 2) return cols[1];
        if (core) {
            // Leaves the same gap on both sides: n = 10 gives 3..6, a core of 4 cells in the
            // middle.
            int lo = n / 3, hi = n - 1 - n / 3;
            if (x >= lo && x <= hi && y >= lo && y <= hi && z >= lo && z <= hi) return cols[2];
        }
        return -1;
    });
    v.centre();
    return v;
}

Voxels BuildPyramid(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 2);
    int step = Chance(rng, 0.5) ? 1 : 2;
    int half = std::max(1, Round(s / 2.0));
    auto cols = PickDistinct(rng, {R, O, Y, G, B, P, W}, 4);
    Voxels v;
    for (int layer = 0; layer <= half; ++layer) {
        // The half width shrinks by one per layer and reaches 0 at the last, so the top is a
        // single column. s = 10 gives half = 5, an 11 by 11 base and 6 layers, or 12 rows of cells
        // when step is 2.
        int h = half - layer;
        for (int dy = 0; dy < step; ++dy) {
            int y = layer * step + dy;
            v.fill({-h, y, -h}, {h, y, h}, [&](int x, int, int z) {
                if (layer == half) return Y;  // the capstone
                if (style == 0) return (layer % 2) ? Y : O;  // sandstone courses
                if (style == 1) {
                    // Picks one of four sides by the axis with the larger offset: (3, -2) is side
                    // 0 and (-1, 4) is side 2. Cells on the diagonals go to the x sides.
                    int q = std::abs(x) >= std::abs(z) ? (x >= 0 ? 0 : 1) : (z >= 0 ? 2 : 3);
                    return cols[static_cast<size_t>(q)];
                }
                return cols[static_cast<size_t>(layer % 3)];
            });
        }
    }
    v.centre();
    return v;
}

Voxels BuildSphere(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 4);
    double a = Uniform(rng, 0, 6), b = Uniform(rng, 0, 6), c = Uniform(rng, 0, 6);
    auto bands = PickDistinct(rng, {R, O, Y, G, B, P, W}, 3);
    return Solid(s, {1, 1, 1}, [&](double u, double v, double w, double cell) {
        // The slack is on the squared radius, so half a cell here lets the surface out by only
        // about a quarter of a cell.
        if (u * u + v * v + w * w > 1.0 + cell * 0.5) return -1;
        double ang = std::atan2(w, u);
        switch (style) {
            case 0: {  // beach ball
                if (std::abs(v) > 0.88) return Y;
                static const int seg[6] = {R, Y, B, O, G, W};
                // atan2 can return exactly pi, which gives 6; the remainder folds it back onto
                // segment 0, the neighbour at the seam.
                int k = static_cast<int>(std::floor((ang + kPi) / (2 * kPi) * 6)) % 6;
                return seg[k];
            }
            case 1: {  // planet with bands
                int k = static_cast<int>(std::floor((v + 1) * 3.5));
                // Seven bands from bottom to top, repeating three colours. The slack above can let
                // in a v just under -1, hence Wrap rather than a plain remainder.
                return bands[static_cast<size_t>(Wrap(k, 3))];
            }
            case 2: {  // earth
                if (std::abs(v) > 0.82) return W;
                // A sum of sine products makes smooth blobs, and the random phases a, b and c
                // shift them, so that seeds give different continents. Raising the threshold below
                // shrinks the land.
                double n = std::sin(3.1 * u + a) * std::sin(2.7 * v + b) * std::sin(3.3 * w + c) +
                           0.45 * std::sin(5.3 * u + b) * std::sin(4.9 * w + a);
                return n > 0.12 ? G : B;
            }
            case 3: {  // ball with seams
                // Cell centres are one cell apart and this strip is 1.2 cells wide, so the seam
                // can't fall between two rows at any size.
                if (std::abs(u) < cell * 0.6 || std::abs(v) < cell * 0.6) return K;
                return O;
            }
            default: {  // melon
                // Fourteen sectors, coloured by odd and even. The count has to be even, or two
                // stripes of one colour would meet at the seam.
                int k = static_cast<int>(std::floor((ang + kPi) / (2 * kPi) * 14)) % 2;
                if (v > 0.9) return O;  // stalk end
                return k ? G : K;
            }
        }
    });
}

Voxels BuildDrum(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 2);
    auto cols = PickDistinct(rng, {R, O, B, G, P}, 2);
    double hv = style == 2 ? 0.45 : 0.8;
    return Solid(s, {1, hv, 1}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (r > 1.0 || std::abs(v) > hv) return -1;
        double ang = std::atan2(w, u);
        // The outermost layer of cells at top and bottom; the extra hundredth of a cell absorbs
        // rounding.
        bool rim = std::abs(v) > hv - cell * 1.01;
        switch (style) {
            case 0: {  // drum: coloured body, gold rims, white skin, zig-zag cord
                if (v > hv - cell * 1.01 && r < 1.0 - cell) return Y;
                if (rim) return Y;
                // A triangle wave with eight periods round the drum: a whole number gives 1, a
                // half gives 0. Adding 100 keeps the argument positive, as fmod keeps the sign of
                // its input.
                double zig = std::abs(std::fmod(ang / (2 * kPi) * 8 + 100.0, 1.0) - 0.5) * 2;  // 0..1
                double target = -hv * 0.7 + zig * hv * 1.4;
                return std::abs(v - target) < cell * 0.8 ? Y : cols[0];
            }
            case 1: {  // striped pillar
                int k = static_cast<int>(std::floor((ang + kPi) / (2 * kPi) * 8)) % 2;
                if (rim) return Y;
                return k ? cols[0] : Y;
            }
            default: {  // stack of coins
                // Layer number from the bottom. It can't be negative, since cells with |v| > hv
                // have already been dropped.
                int layer = static_cast<int>(std::floor((v + hv) / cell));
                if (r > 1.0 - cell * 1.2 && layer % 2) return O;
                return Y;
            }
        }
    });
}

Voxels BuildTorus(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 1);
    int icing = Pick(rng, {P, R, W});
    uint64_t sprinkle = rng();
    double R0 = 0.66, r0 = 0.34;
    if (style == 0) {  // donut lying flat
        return Solid(s, {1, 0.4, 1}, [&](double u, double v, double w, double cell) {
            // Distance from the circle that runs through the middle of the tube. With R0 + r0 = 1
            // the ring just fills the unit width and leaves a hole of radius 0.32.
            double q = Hyp(u, w) - R0;
            if (q * q + v * v > r0 * r0) return -1;
            if (v > -0.02) {
                // Only u and w enter the hash, so an iced column has one colour from top to
                // bottom. The 500 keeps the cell index non-negative before it becomes unsigned.
                uint64_t h = (static_cast<uint64_t>(std::lround(u / cell) + 500) * 73856093ull) ^
                             (static_cast<uint64_t>(std::lround(w / cell) + 500) * 19349663ull) ^ sprinkle;
                h = (h ^ (h >> 13)) * 0x9E3779B97F4A7C15ull;
                int pick = static_cast<int>((h >> 40) % 11);
                if (pick == 0) return Y;
                // On white icing this sprinkle turns blue so that it still shows.
                if (pick == 1) return icing == W ? B : W;
                if (pick == 2) return G;
                return icing;
            }
            return O;
        });
    }
    // life ring standing up, facing the viewer
    return Solid(s, {1, 1, 0.4}, [&](double u, double v, double w, double) {
        double q = Hyp(u, v) - R0;
        if (q * q + w * w > r0 * r0) return -1;
        // The eighth of a turn puts the colour changes on the diagonals, so the quarters are
        // centred on left and right (yellow) and top and bottom (red).
        double ang = std::atan2(v, u) + kPi / 4;
        int k = static_cast<int>(std::floor((ang + kPi) / (kPi / 2))) % 2;
        return k ? R : Y;
    });
}

Voxels BuildCross(double s, Rng& rng) {
    // Setting the low bit makes the size odd, so there is a middle cell and the arms are equally
    // long: 10 becomes 11 with h = 5.
    int n = std::max(3, Round(s)) | 1;
    int t = std::max(1, Round(n / 5.0)) | 1;
    bool balls = Chance(rng, 0.5) && n >= 9;  // small jacks read better without the balls
    auto cols = PickDistinct(rng, {R, G, B, P, O}, 3);
    int h = n / 2, ht = t / 2;
    Voxels v;
    v.fill({-h, -h, -h}, {h, h, h}, [&](int x, int y, int z) {
        bool bx = std::abs(y) <= ht && std::abs(z) <= ht, by = std::abs(x) <= ht && std::abs(z) <= ht,
             bz = std::abs(x) <= ht && std::abs(y) <= ht;
        // A cell in two bars is within ht of the centre on all axes and so in the third as well.
        // After this test at most one of the flags is set.
        if (bx && by && bz) return Y;
        if (bx) return cols[0];
        if (by) return cols[1];
        if (bz) return cols[2];
        return -1;
    });
    if (balls) {
        double br = std::max(1.0, t * 0.9);
        for (int sgn : {-1, 1}) {
            v.sphere({static_cast<double>(sgn * h), 0, 0}, br, Y);
            v.sphere({0, static_cast<double>(sgn * h), 0}, br, Y);
            v.sphere({0, 0, static_cast<double>(sgn * h)}, br, Y);
        }
    }
    v.centre();
    return v;
}

Voxels BuildStairs(double s, Rng& rng) {
    int steps = std::max(2, Round(s / 1.5));
    int tread = Chance(rng, 0.5) ? 1 : 2;
    int width = std::max(2, Round(s * Uniform(rng, 0.5, 0.8)));
    bool carpet = Chance(rng, 0.6);
    auto cols = PickDistinct(rng, {W, Y, O, B}, 2);
    Voxels v;
    for (int i = 0; i < steps; ++i) {
        int x0 = i * tread;
        // Step i is a block i + 1 cells high and tread cells deep, so the flight is solid down to
        // the floor.
        v.fill({x0, 0, 0}, {x0 + tread - 1, i, width - 1}, [&](int, int y, int z) {
            if (y == i && carpet && z >= width / 3 && z < width - width / 3) return R;
            if (y == i) return cols[0];
            return cols[1];
        });
    }
    v.centre();
    return v;
}

Voxels BuildArch(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 1);
    int depth = std::max(1, Round(s / 6.0));
    Voxels v;
    if (style == 0) {  // rainbow with clouds at its feet
        static const int bands[6] = {R, O, Y, G, B, P};
        double ro = s / 2.0, ri = ro * 0.45;
        int n = Round(ro) + 1;
        v.fill({-n, 0, 0}, {n, n, depth - 1}, [&](int x, int y, int) {
            double r = Hyp(x, y);
            if (r > ro || r < ri) return -1;
            // Band 0 is the outer one. At r == ri the quotient is exactly 6, past the table's end,
            // hence the cap at 5.
            int k = std::min(5, static_cast<int>((ro - r) / (ro - ri) * 6));
            return bands[k];
        });
        double cr = std::max(1.0, (ro - ri) * 0.45);
        for (int sgn : {-1, 1}) {
            double cx = sgn * (ro + ri) / 2;
            v.ellipsoid({cx, cr * 0.3, (depth - 1) / 2.0}, {cr * 1.4, cr, std::max(1.0, cr * 0.8)}, W);
            v.ellipsoid({cx + sgn * cr * 0.9, 0, (depth - 1) / 2.0}, {cr, cr * 0.8, std::max(1.0, cr * 0.7)}, W);
        }
        // Has to follow the clouds, whose ellipsoids reach below the ground: with centre cr * 0.3
        // and radius cr the lowest point is at -0.7 cr.
        v.carve([](const Cell& c) { return c.y < -1; });
    } else {  // stone bridge
        int X = Round(s), Yb = std::max(2, Round(s * 0.45));
        double ar = X * 0.32;
        v.fill({0, 0, 0}, {X - 1, Yb - 1, depth + 1}, [&](int x, int y, int z) {
            // The opening is a half circle centred on the underside of the bottom row, which is y
            // = -0.5. For s = 20 the radius is 6.4, so it is cut up to y = 5 and rows 6 to 8
            // remain above it.
            if (Hyp(x - (X - 1) / 2.0, y + 0.5) < ar) return -1;
            if (y == Yb - 1) return (z == 0 || z == depth + 1) ? Y : K;  // road with kerbs
            return ((x / 2 + y) % 2) ? O : R;                            // bricks
        });
    }
    v.centre();
    return v;
}

Voxels BuildGem(double s, Rng& rng) {
    int style = UniformInt(rng, 0, 1);
    int main = Pick(rng, {B, R, G, P});
    if (style == 0) {  // cut stone
        return Solid(s, {1, 0.75, 1}, [&](double u, double v, double w, double cell) {
            double r = Hyp(u, w);
            // The widest point is at v = 0. Above it the radius falls from 1 to 0.55 at the table;
            // below it runs to a point at v = -0.75.
            double maxR = v >= 0 ? 1.0 - (v / 0.35) * 0.45 : (v + 0.75) / 0.75;
            if (v > 0.35 + cell * 0.5 || v < -0.75 || r > maxR) return -1;
            int k = static_cast<int>(std::floor((std::atan2(w, u) + kPi) / (2 * kPi) * 8)) % 2;
            if (v > 0.35 - cell * 0.6) return W;  // table
            return k ? main : W;
        });
    }
    return Solid(s, {1, 1, 1}, [&](double u, double v, double w, double) {
        if (std::abs(u) + std::abs(v) + std::abs(w) > 1.0) return -1;
        static const int oct[8] = {R, O, Y, G, B, P, W, R};
        // The three signs form a number 0..7, one per octant. Red stands at 0 and 7, which are
        // opposite octants and share no face.
        return oct[(u > 0) + 2 * (v > 0) + 4 * (w > 0)];
    });
}

Voxels BuildTower(double s, Rng& rng) {
    bool cone = Chance(rng, 0.5);
    int wall = Pick(rng, {Y, O});
    int roof = Pick(rng, {R, B, P});
    return Solid(s, {0.65, 1, 0.65}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        double ang = std::atan2(w, u);
        if (v < 0.45) {
            if (r > 0.45) return -1;
            bool outer = r > 0.45 - cell * 1.2;
            if (outer && w < 0 && std::abs(u) < 0.14 && v < -0.62) return K;  // door
            // Four columns of windows, on the diagonals. The fmod on v starts a row at each
            // multiple of 0.5, so here at -0.5 and at 0; the added 2 pi and 10 keep both arguments
            // positive.
            if (outer && std::abs(std::fmod(ang + 2 * kPi, kPi / 2) - kPi / 4) < 0.2 &&
                std::fmod(v + 10, 0.5) < 0.16 && v > -0.5)
                return B;  // windows
            return wall;
        }
        if (r > 0.6) return -1;
        if (!cone) {
            if (v > 0.75) {
                int k = static_cast<int>(std::floor((ang + kPi) / (2 * kPi) * 10)) % 2;
                if (k || r < 0.6 - cell * 1.5) return -1;  // crenellations around an open top
            }
            return wall;
        }
        if (v < 0.55) return wall;
        // The cone narrows from 0.6 at v = 0.55 to 0 at v = 1. Above that it is negative, so no
        // cell passes.
        double cr = 0.6 * (1 - (v - 0.55) / 0.45);
        return r <= cr ? roof : -1;
    });
}

Voxels BuildHelix(double s, Rng& rng) {
    static const int rainbow[6] = {R, O, Y, G, B, P};
    int perTurn = UniformInt(rng, 10, 14);
    return Solid(s, {0.8, 1, 0.8}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (r < cell * 0.8) return K;  // the pole
        if (r > 0.8) return -1;
        int j = static_cast<int>(std::lround((v + 1) / cell));
        // Each layer turns the step by the same angle, 36 degrees at most. A step spans a seventh
        // of a turn, about 51 degrees, so neighbouring steps overlap and the spiral stays
        // connected.
        double theta = j * 2 * kPi / perTurn;
        double ang = std::atan2(w, u);
        // The 20 pi keeps the argument positive for the layer counts in the registered size range,
        // so d is the angle past the step's leading edge in 0..2 pi.
        double d = std::fmod(ang - theta + 20 * kPi, 2 * kPi);
        return d < 2 * kPi / 7 ? rainbow[Wrap(j, 6)] : -1;
    });
}

Voxels BuildHourglass(double s, Rng& rng) {
    int wood = Pick(rng, {O, K});
    return Solid(s, {0.75, 1, 0.75}, [&](double u, double v, double w, double cell) {
        double a = std::max(std::abs(u), std::abs(w));
        if (std::abs(v) > 0.85) return a <= 0.72 ? wood : -1;  // plates
        if (std::abs(std::abs(u) - 0.62) < cell * 0.6 && std::abs(std::abs(w) - 0.62) < cell * 0.6) return wood;
        double r = Hyp(u, w);
        // The glass is 0.08 wide in radius at the waist and 0.58 at the plates, inside the posts
        // at 0.62.
        double glass = 0.08 + 0.5 * std::abs(v) / 0.85;
        if (r > glass) return -1;
        if (v < -0.35 || (v > 0.05 && v < 0.4)) return Y;  // sand
        return W;
    });
}

Voxels BuildSaturn(double s, Rng& rng) {
    auto cols = PickDistinct(rng, {O, Y, R, P}, 2);
    return Solid(s, {1, 0.6, 1}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (u * u + v * v + w * w <= 0.3) {
            int k = static_cast<int>(std::floor((v + 1) * 6)) % 2;
            return cols[static_cast<size_t>(k)];
        }
        // A window just over one cell high round the equator, so the ring is a thin sheet. It
        // starts at 0.72, which leaves a gap to the globe of radius 0.55.
        if (std::abs(v) <= cell * 0.51 && r >= 0.72 && r <= 1.0) return r < 0.86 ? W : Y;
        return -1;
    });
}

Voxels BuildDice(double s, Rng& rng) {
    int n = std::max(3, Round(s));
    (void)rng;
    // pip layouts on a 3x3 grid, index = row*3+col
    static const std::vector<int> faces[7] = {{}, {4}, {0, 8}, {0, 4, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 2, 3, 5, 6, 8}};
    Voxels v;
    double pr = std::max(0.5, n * 0.13);
    auto pip = [&](int value, double a, double b) {
        for (int idx : faces[value]) {
            // Pips sit at a quarter, a half and three quarters of the face: for n = 11 at 2.5, 5
            // and 7.5. The minimum of 0.5 for pr makes sure that a centre between two cells still
            // marks one.
            double ca = (0.25 + 0.25 * (idx % 3)) * (n - 1), cb = (0.25 + 0.25 * (idx / 3)) * (n - 1);
            if (std::abs(a - ca) <= pr && std::abs(b - cb) <= pr) return (value == 1 || value == 4) ? R : K;
        }
        return Y;
    };
    v.fill({0, 0, 0}, {n - 1, n - 1, n - 1}, [&](int x, int y, int z) {
        int e = (x == 0 || x == n - 1) + (y == 0 || y == n - 1) + (z == 0 || z == n - 1);
        if (e == 3 && n >= 4) return -1;  // rounded corners
        // Opposite faces add up to 7. An edge cell takes the first face that matches, so the order
        // of these tests decides who owns the edges.
        if (z == 0) return pip(1, x, n - 1 - y);
        if (z == n - 1) return pip(6, x, y);
        if (y == n - 1) return pip(2, x, z);
        if (y == 0) return pip(5, x, z);
        if (x == n - 1) return pip(3, z, y);
        if (x == 0) return pip(4, z, y);
        return Y;
    });
    v.centre();
    return v;
}

Voxels BuildGift(double s, Rng& rng) {
    // One index for both tables keeps a ribbon with the box colour it contrasts with.
    auto pair = Pick(rng, {0, 1, 2, 3});
    static const int boxCol[4] = {R, B, P, G}, ribbon[4] = {Y, Y, W, R};
    int n = std::max(3, Round(s * 0.8));
    int h = std::max(2, Round(n * 0.8));
    // Half the ribbon's width, beyond the middle cell: n = 5 gives 0 and a ribbon of one cell, n =
    // 10 gives 1 and three cells.
    int t = std::max(0, Round(n / 12.0));
    Voxels v;
    int c = n / 2;
    v.fill({0, 0, 0}, {n - 1, h - 1, n - 1}, [&](int x, int, int z) {
        return (std::abs(x - c) <= t || std::abs(z - c) <= t) ? ribbon[pair] : boxCol[pair];
    });
    double lr = std::max(1.0, n * 0.2);
    // Both loops have their centre lr away from the middle and radius lr, so they meet at c, and
    // their lowest point is level with the top row of the box.
    v.ellipsoid({c - lr, h - 1 + lr * 0.8, static_cast<double>(c)}, {lr, lr * 0.8, std::max(0.6, lr * 0.45)}, ribbon[pair]);
    v.ellipsoid({c + lr, h - 1 + lr * 0.8, static_cast<double>(c)}, {lr, lr * 0.8, std::max(0.6, lr * 0.45)}, ribbon[pair]);
    v.centre();
    return v;
}

}  // namespace

// The initialisers follow the member order of Family: name, flat, sMin, sMax, build. Entries are
// appended, so their order here is their order in the caller's list.
void AddGeometricFamilies(std::vector<Family>& out) {
    out.push_back({"box", false, 2, 12, BuildBox});
    out.push_back({"cage", false, 4, 22, BuildCage});
    out.push_back({"pyramid", false, 3, 16, BuildPyramid});
    out.push_back({"sphere", false, 5, 13, BuildSphere});
    out.push_back({"drum", false, 5, 14, BuildDrum});
    out.push_back({"ring", false, 10, 22, BuildTorus});
    out.push_back({"cross", false, 3, 24, BuildCross});
    out.push_back({"stairs", false, 4, 22, BuildStairs});
    out.push_back({"arch", false, 6, 30, BuildArch});
    out.push_back({"gem", false, 9, 14, BuildGem});
    out.push_back({"tower", false, 8, 20, BuildTower});
    out.push_back({"spiral", false, 12, 22, BuildHelix});
    out.push_back({"hourglass", false, 8, 18, BuildHourglass});
    out.push_back({"planet", false, 8, 20, BuildSaturn});
    out.push_back({"dice", false, 3, 11, BuildDice});
    out.push_back({"gift", false, 4, 13, BuildGift});
}

}  // namespace levels
