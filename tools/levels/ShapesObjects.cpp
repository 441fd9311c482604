// Object families: voxel art of things, plants and animals, built as solids. Coordinates: u right,
// v up, w away from the viewer, so features meant to be seen first sit on the w < 0 side.
#include <algorithm>

#include "ShapesInternal.h"

namespace levels {
namespace {

// Builds things, plants and animals by testing simple volumes, one after another, at the centre of
// a cell. The callback given to Solid returns the colour of the first volume that holds the point,
// or -1 for empty, so the order of the tests is part of the drawing: eyes, doors and buttons have
// to come before the body they sit on. Random choices are drawn before sampling starts. In the
// callbacks cell * 1.01 picks the outermost layer of a flat side, cell * 1.2 a skin on a curved
// one, and cell * 0.51 a sheet about one cell thick.
double Seg3(V3 p, V3 a, V3 b) {
    V3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y + (p.z - a.z) * d.z) / len2, 0.0, 1.0) : 0.0;
    return std::sqrt(Sq(p.x - a.x - t * d.x) + Sq(p.y - a.y - t * d.y) + Sq(p.z - a.z - t * d.z));
}

// Scales the offset from the centre by the radii, so that the ellipsoid becomes a unit sphere. The
// surface counts as inside, and the radii must not be zero.
bool InEll3(double u, double v, double w, V3 c, V3 r) {
    return Sq((u - c.x) / r.x) + Sq((v - c.y) / r.y) + Sq((w - c.z) / r.z) <= 1.0;
}

// Compares the direction from c to the point with the given ones by cosine, so dirs must hold unit
// vectors. A limit of 0.975 accepts about 13 degrees around each. The centre itself has no
// direction and gives false instead of a division by zero.
bool NearDir(double u, double v, double w, V3 c, const std::vector<V3>& dirs, double cosLimit) {
    double dx = u - c.x, dy = v - c.y, dz = w - c.z;
    double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len < 1e-9) return false;
    for (const V3& d : dirs)
        if ((dx * d.x + dy * d.y + dz * d.z) / len > cosLimit) return true;
    return false;
}

// Rounds the position to whole cells first, so a cell keeps its value despite small errors in u, v
// and w. The 1000 keeps the indices non-negative before they become unsigned. The final mixing
// matters because callers use the low bits for "whether" and bits from 20 up for "which colour".
uint64_t CellHash(double u, double v, double w, double cell, uint64_t seed) {
    uint64_t h = (static_cast<uint64_t>(std::lround(u / cell) + 1000) * 73856093ull) ^
                 (static_cast<uint64_t>(std::lround(v / cell) + 1000) * 19349663ull) ^
                 (static_cast<uint64_t>(std::lround(w / cell) + 1000) * 83492791ull) ^ seed;
    h ^= h >> 31;
    h *= 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return h;
}

// Raises a half width to at least 0.55 cells. A slab is then 1.1 cells across and can't slip
// between two rows of cell centres: at s = 10 a cell is 0.2, so 0.04 becomes 0.11.
double Thin(double cell, double t) { return std::max(t, cell * 0.55); }

Voxels BuildTree(double s, Rng& rng) {
    bool pine = Chance(rng, 0.5);
    // The apples and the seed are drawn for both kinds of tree, though each kind uses only one of
    // them, so either kind takes the same draws from rng.
    auto apples = SpreadPoints(rng, 14);
    uint64_t seed = rng();
    if (!pine) {
        return Solid(s, {0.75, 1, 0.75}, [&](double u, double v, double w, double cell) {
            if (Hyp(u, w) < Thin(cell, 0.14) && v < -0.1 && v >= -1) return K;
            if (Sq(u) + Sq(v - 0.32) + Sq(w) > Sq(0.66)) return -1;
            // Apples are looked for only in the outer 1.2 cells of the crown, as patches around
            // the drawn directions; deeper cells stay green.
            if (Sq(u) + Sq(v - 0.32) + Sq(w) > Sq(0.66 - cell * 1.2) && NearDir(u, v, w, {0, 0.32, 0}, apples, 0.975)) return R;
            return G;
        });
    }
    return Solid(s, {0.8, 1, 0.8}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        // The sum of absolute offsets makes an octahedron, used as the star. It is at least 1.1
        // cells in radius and is tested before the tiers, which reach up into it.
        if (std::abs(u) + std::abs(v - 0.92) + std::abs(w) < std::max(0.12, cell * 1.1)) return Y;
        if (v < -0.72) return (r < Thin(cell, 0.13) && v >= -1) ? K : -1;
        for (int i = 0; i < 3; ++i) {
            // Three cones with bases at -0.72, -0.22 and 0.28, each 0.75 high, so each overlaps
            // the next by 0.25. Their base radii are 0.78, 0.61 and 0.44.
            double base = -0.72 + i * 0.5, top = base + 0.75, rad = 0.78 - i * 0.17;
            if (v < base || v > top) continue;
            // A cell outside this cone isn't empty yet, since the next tier may hold it; hence no
            // return of -1 inside the loop.
            if (r <= rad * (1 - (v - base) / (top - base))) {
                if (r > rad * (1 - (v - base) / (top - base)) - cell * 1.2) {
                    uint64_t h = CellHash(u, v, w, cell, seed);
                    static const int ornaments[3] = {R, Y, B};
                    // About one surface cell in nine gets an ornament, and its colour comes from
                    // other bits of the hash, so the two choices don't go together.
                    if (h % 9 == 0) return ornaments[(h >> 20) % 3];
                }
                return G;
            }
        }
        return -1;
    });
}

Voxels BuildHouse(double s, Rng& rng) {
    int wall = Pick(rng, {Y, Y, O});
    int roof = Pick(rng, {R, B, P, R});
    // Keeps the door visible: an orange wall gets a dark door, a yellow one an orange door.
    int door = wall == O ? K : O;
    return Solid(s, {0.95, 1, 0.7}, [&](double u, double v, double w, double cell) {
        // Tested before the roof, which would otherwise claim its lower part. At u = 0.45 the roof
        // ends near v = 0.53, so the chimney shows from there to 0.95.
        if (u >= 0.35 && u <= 0.55 && w >= 0.05 && w <= 0.3 && v > 0.3 && v <= 0.95) return K;  // chimney
        if (v > 0.12) {
            // The roof is 0.92 wide in half at v = 0.12, which overhangs the wall at 0.75, and
            // closes to nothing at v = 0.92. Beyond that the value is negative and no cell passes.
            double half = 0.92 - (v - 0.12) * 1.15;
            return (std::abs(u) <= half && std::abs(w) <= 0.66 && v <= 0.95) ? roof : -1;
        }
        if (std::abs(u) > 0.75 || std::abs(w) > 0.55 || v < -1) return -1;
        bool front = w < -0.55 + cell * 1.01, side = std::abs(u) > 0.75 - cell * 1.01;
        if (front) {
            // The knob window is 1.2 cells in each direction, so it catches at least one cell at
            // any size, and it has to be decided before the door colour.
            if (std::abs(u) < 0.16 && v < -0.45) return (std::abs(u - 0.09) < cell * 0.6 && std::abs(v + 0.72) < cell * 0.6) ? Y : door;
            if (std::abs(std::abs(u) - 0.47) < 0.14 && v > -0.42 && v < -0.12) return B;
        }
        if (side && std::abs(w) < 0.16 && v > -0.45 && v < -0.12) return B;
        return wall;
    });
}

Voxels BuildMushroom(double s, Rng& rng) {
    int cap = Pick(rng, {R, R, P, O});
    int dots = Y;
    auto spots = SpreadPoints(rng, 16);
    return Solid(s, {1, 1, 1}, [&](double u, double v, double w, double cell) {
        // Only the upper half of the ellipsoid is used, which gives the cap its flat underside.
        if (v >= -0.05) {
            if (!InEll3(u, v, w, {0, -0.05, 0}, {0.98, 0.78, 0.98})) return -1;
            // Inside the full ellipsoid but outside one that is 1.2 cells smaller is the skin, and
            // only the skin carries dots.
            if (!InEll3(u, v, w, {0, -0.05, 0}, {0.98 - cell * 1.2, 0.78 - cell * 1.2, 0.98 - cell * 1.2})) {
                // Dividing by the radii turns the cap into a unit sphere, so the dots are compared
                // by angle there and follow the flattened shape. Directions with d.y of 0.1 or
                // less are skipped, which keeps dots off the rim.
                double dx = u / 0.98, dy = (v + 0.05) / 0.78, dz = w / 0.98;
                double len = std::sqrt(dx * dx + dy * dy + dz * dz);
                for (const V3& d : spots)
                    if (d.y > 0.1 && (dx * d.x + dy * d.y + dz * d.z) / len > 0.965) return dots;
            }
            return v < 0.05 ? Y : cap;
        }
        double r = Hyp(u, w);
        // The stem widens downwards, from about 0.3 under the cap to 0.36 at v = -1.
        return (v >= -1 && r <= 0.3 + 0.06 * (-v)) ? Y : -1;
    });
}

Voxels BuildSnowman(double s, Rng& rng) {
    int scarf = Pick(rng, {R, B, G, P});
    return Solid(s, {0.75, 1, 0.6}, [&](double u, double v, double w, double cell) {
        V3 p{u, v, w};
        // The lowest part of the crown, up to 0.86, is a hat band in the scarf colour. It is
        // tested before the brim, which overlaps it in height.
        if (v > 0.8 && v <= 1.05 && Hyp(u, w) <= 0.2) return v < 0.86 ? scarf : K;
        if (v > 0.78 && v <= 0.83 && Hyp(u, w) <= 0.32) return K;
        if (Seg3(p, {0.3, 0.18, 0}, {0.72, 0.46, 0}) < Thin(cell, 0.04) || Seg3(p, {-0.3, 0.18, 0}, {-0.72, 0.46, 0}) < Thin(cell, 0.04))
            return O;
        // A cone pointing at the viewer: its radius shrinks as w falls from -0.15 to -0.48. It
        // comes before the head, or the part inside the head's ball would turn white.
        if (w < -0.15 && w > -0.48 && Hyp(u, v - 0.58) < Thin(cell, 0.07) * (1 - (-w - 0.15) / 0.4)) return O;
        // The balls overlap, so the figure holds together: the head reaches down to 0.32 while the
        // middle one reaches up to 0.45, and the middle one down to -0.25 while the lowest reaches
        // up to -0.05.
        bool head = Sq(u) + Sq(v - 0.58) + Sq(w) <= Sq(0.26);
        bool mid = Sq(u) + Sq(v - 0.1) + Sq(w) <= Sq(0.35);
        bool low = Sq(u) + Sq(v + 0.52) + Sq(w) <= Sq(0.47);
        if (!head && !mid && !low) return -1;
        // Both ends of the segment are the same point, so Seg3 uses t = 0 and gives the plain
        // distance to the eye.
        if (head && (Seg3(p, {-0.1, 0.66, -0.24}, {-0.1, 0.66, -0.24}) < Thin(cell, 0.05) ||
                     Seg3(p, {0.1, 0.66, -0.24}, {0.1, 0.66, -0.24}) < Thin(cell, 0.05)))
            return K;
        // The scarf only recolours the body: cells outside the three balls have already been
        // returned as empty.
        if (v > 0.34 && v < 0.42 + cell * 0.2) return scarf;
        if (mid && w < -0.2 && std::abs(u) < Thin(cell, 0.05) && (std::abs(v - 0.2) < Thin(cell, 0.05) || std::abs(v) < Thin(cell, 0.05)))
            return K;
        return W;
    });
}

Voxels BuildRocket(double s, Rng& rng) {
    int trim = Pick(rng, {R, B, P});
    return Solid(s, {0.65, 1, 0.65}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v >= -0.55 && v <= 0.42) {
            if (r <= 0.3) {
                // The porthole is a circle seen from the front. The tests on w and on r keep it on
                // the near side of the skin instead of boring through the hull.
                if (w < 0 && Hyp(u, v - 0.12) < 0.13 && r > 0.3 - cell * 1.2) return B;
                if (std::abs(v + 0.15) < 0.06) return trim;
                return W;
            }
        }
        // An exponent below 1 makes the nose blunt: halfway up the radius is about 0.18, where a
        // straight cone would have 0.15. It meets the hull at 0.3.
        if (v > 0.42 && v <= 1.0 && r <= 0.3 * std::pow(1 - (v - 0.42) / 0.58, 0.7)) return trim;
        if (v >= -0.8 && v <= -0.25) {
            // Two crossed plates make four fins. They reach from 0.3 at v = -0.25 to 0.62 at v =
            // -0.8; the hull has been tested before, so only what stands out from it gets this
            // colour.
            double reach = 0.3 + 0.32 * (-0.25 - v) / 0.55;
            double t = Thin(cell, 0.04);
            if ((std::abs(w) < t && std::abs(u) <= reach) || (std::abs(u) < t && std::abs(w) <= reach)) return trim;
        }
        if (v < -0.55 && v >= -0.62 && r <= 0.22) return K;
        if (v < -0.62 && v >= -1.0) {
            // The flame narrows from 0.2 under the nozzle to a point at v = -1, with a yellow core
            // up to half that radius.
            double fr = 0.2 * (v + 1.0) / 0.38;
            if (r <= fr) return r < fr * 0.5 ? Y : O;
        }
        return -1;
    });
}

Voxels BuildDuck(double s, Rng& rng) {
    int body = Pick(rng, {Y, Y, O});
    // The beak colour also paints the wings, so it must differ from the body: an orange duck gets
    // red, a yellow one orange.
    int beak = body == O ? R : O;
    return Solid(s, {1.05, 0.8, 0.6}, [&](double u, double v, double w, double cell) {
        if (InEll3(u, v, w, {-0.8, 0.2, 0}, {0.22, 0.08, 0.15})) return beak;
        // One eye on either side of the head, at w = -0.22 and 0.22. They have to come before the
        // head's ellipsoid, which covers part of them.
        if (Seg3({u, v, w}, {-0.55, 0.4, -0.22}, {-0.55, 0.4, -0.22}) < Thin(cell, 0.05) ||
            Seg3({u, v, w}, {-0.55, 0.4, 0.22}, {-0.55, 0.4, 0.22}) < Thin(cell, 0.05))
            return K;
        if (InEll3(u, v, w, {-0.38, 0.32, 0}, {0.3, 0.3, 0.27})) return body;
        // The wings are centred at 0.47 from the middle, close to the body's half depth of 0.5, so
        // they show as patches on its sides. After the body test little of them would be left.
        if (InEll3(u, v, w, {0.12, -0.22, -0.47}, {0.32, 0.16, 0.1}) || InEll3(u, v, w, {0.12, -0.22, 0.47}, {0.32, 0.16, 0.1}))
            return beak;
        if (InEll3(u, v, w, {0.05, -0.4, 0}, {0.78, 0.38, 0.5})) return body;
        if (InEll3(u, v, w, {0.7, -0.12, 0}, {0.2, 0.25, 0.22})) return body;
        return -1;
    });
}

Voxels BuildMug(double s, Rng& rng) {
    int body = Pick(rng, {W, R, B, Y});
    int mark = body == Y ? R : Y;
    return Solid(s, {1, 0.85, 0.7}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v < -0.8 || v > 0.62) return -1;
        // The handle is a ring around (0.7, -0.08). This branch returns for all cells right of
        // 0.55, so what is visible there comes from the ring and not from the cup.
        if (u > 0.55) {
            double q = Hyp(u - 0.7, v + 0.08) - 0.26;
            return (q * q + w * w <= Sq(Thin(cell, 0.09))) ? body : -1;
        }
        if (r > 0.62) return -1;
        // The wall is 0.12 thick, or a little over half a cell where that is more, so coarse
        // models keep a rim.
        double inner = 0.62 - Thin(cell, 0.12);
        // The first test empties the top layer inside the rim. The second one therefore only meets
        // the layer below it, and everything deeper is filled with the body colour.
        if (r < inner && v > 0.62 - cell * 1.01) return -1;            // rim stands above the drink
        if (r < inner && v > 0.62 - cell * 2.01) return K;              // the coffee
        if (w < 0 && r > 0.62 - cell * 1.2 && std::abs(v + 0.1) < 0.14) return mark;
        return body;
    });
}

Voxels BuildCake(double s, Rng& rng) {
    int sponge = Pick(rng, {P, Y, O});
    int candles = UniformInt(rng, 3, 5);
    int cream = sponge == Y ? P : Y;
    return Solid(s, {1, 1, 1}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        for (int i = 0; i < candles; ++i) {
            // Spaces the candles evenly on a circle of radius 0.3, which lies inside the upper
            // tier's 0.58; the 0.3 added to the angle only turns the group.
            double a = i * 2 * kPi / candles + 0.3;
            double cx = 0.3 * std::cos(a), cz = 0.3 * std::sin(a);
            double d = Hyp(u - cx, w - cz);
            // Only the heights above the cake return here. A cell under a candle goes on to the
            // tests below and becomes part of the tier.
            if (d < Thin(cell, 0.05)) {
                if (v > 0.05 && v <= 0.35) return (i % 2) ? B : P;
                if (v > 0.35 && v <= 0.45) return Y;
            }
        }
        for (int i = 0; i < 10; ++i) {
            double a = i * 2 * kPi / 10;
            // Ten berries on the step between the tiers: the ring of radius 0.76 lies between the
            // upper tier at 0.58 and the lower at 0.92, just above the lower one's top at -0.45.
            if (Sq(u - 0.76 * std::cos(a)) + Sq(v + 0.42) + Sq(w - 0.76 * std::sin(a)) < Sq(std::max(0.1, cell * 0.9))) return R;
        }
        if (v >= -1 && v < -0.45 && r <= 0.92) {
            // The top layers of the tier are cream, ahead of the red filling, a thin stripe at v =
            // -0.75.
            if (v > -0.45 - cell * 1.2) return cream;
            return std::abs(v + 0.75) < 0.05 ? R : sponge;
        }
        if (v >= -0.45 && v <= 0.05 && r <= 0.58) {
            if (v > 0.05 - cell * 1.2) return cream;
            return std::abs(v + 0.2) < 0.05 ? R : sponge;
        }
        return -1;
    });
}

Voxels BuildCar(double s, Rng& rng) {
    int paint = Pick(rng, {R, B, Y, G, O});
    return Solid(s, {1.05, 0.7, 0.6}, [&](double u, double v, double w, double cell) {
        // Wheels come before the bodywork, so they cut into it, and their outer side at 0.56
        // stands out from the body's 0.5. Between -0.28 and 0.28 nothing is taken, which leaves
        // the underside whole.
        for (double cx : {-0.6, 0.6}) {
            double d = Hyp(u - cx, v + 0.4);
            if (d <= 0.26 && std::abs(w) >= 0.28 && std::abs(w) <= 0.56) return d < 0.1 ? Y : K;
        }
        if (std::abs(u) <= 1.0 && v >= -0.42 && v <= 0.1 && std::abs(w) <= 0.5) {
            if (u < -1.0 + cell * 1.01 && std::abs(w) > 0.22 && std::abs(w) < 0.44 && v > -0.22 && v < 0.02) return Y;
            // The tail lights are red unless the paint is, in which case they are orange. The
            // front is the u < 0 end, with the yellow lights.
            if (u > 1.0 - cell * 1.01 && std::abs(w) > 0.22 && std::abs(w) < 0.44 && v > -0.22 && v < 0.02) return R == paint ? O : R;
            if (v < -0.32) return K;
            return paint;
        }
        if (u >= -0.45 && u <= 0.5 && v > 0.1 && v <= 0.55 && std::abs(w) <= 0.44) {
            if (v > 0.55 - cell * 1.01) return paint;
            // Side windows lie in the outermost layer and are split by a pillar 0.12 wide around u
            // = 0.02. The top layer has been returned as roof already.
            bool sideGlass = std::abs(w) > 0.44 - cell * 1.01 && std::abs(u - 0.02) > 0.06;
            bool endGlass = (u < -0.45 + cell * 1.01 || u > 0.5 - cell * 1.01) && std::abs(w) < 0.38;
            return (sideGlass || endGlass) ? B : paint;
        }
        return -1;
    });
}

Voxels BuildBoat(double s, Rng& rng) {
    int hull = Pick(rng, {R, B, O, K});
    return Solid(s, {1, 1, 0.5}, [&](double u, double v, double w, double cell) {
        double t = Thin(cell, 0.045);
        if (std::abs(u - 0.05) < t && std::abs(w) < t && v >= -0.35 && v <= 1.0) return K;
        // Flag and sails are a flat sheet in the middle of the boat. The mast comes first, so it
        // stays visible where they touch it.
        if (std::abs(w) <= cell * 0.51) {
            if (u > 0.12 && u < 0.32 && v > 0.82 && v < 0.98) return R;  // flag
            // A right triangle with its upright edge next to the mast. The band around v = 0.12 is
            // drawn in red on it.
            if (InPolygon(u, v, {{0.14, -0.22}, {0.14, 0.78}, {0.85, -0.22}})) return std::abs(v - 0.12) < 0.06 ? R : Y;
            if (InPolygon(u, v, {{-0.04, -0.2}, {-0.04, 0.62}, {-0.58, -0.2}})) return Y;
        }
        if (v < -0.75 || v > -0.3) return -1;
        double depthFrac = (v + 0.75) / 0.45;                // 0 at the keel, 1 at the deck
        // The square root rounds the hull: a quarter of the way up it is already half as wide as
        // at the deck.
        double halfW = 0.45 * std::sqrt(std::max(0.0, depthFrac));
        double len = 0.62 + 0.35 * depthFrac;
        // The hull gets longer towards the deck, 0.62 to 0.97 on the right. On the left another
        // 0.15 is added at deck level, which makes the bow lean forward.
        if (u > len || u < -len - 0.15 * depthFrac) return -1;
        double bow = u < -0.45 ? (u + len + 0.15 * depthFrac) / 0.5 : 1.0;  // pointed bow
        // bow is 0 at the tip and grows with the distance from it, so the width tapers; the clamp
        // stops it at the full width of the hull.
        if (std::abs(w) > halfW * std::min(1.0, std::max(0.0, bow))) return -1;
        return v > -0.3 - cell * 1.01 ? Y : hull;
    });
}

Voxels BuildTurtle(double s, Rng& rng) {
    auto plates = SpreadPoints(rng, 9);
    return Solid(s, {1.2, 0.6, 0.75}, [&](double u, double v, double w, double cell) {
        if (InEll3(u, v, w, {-0.95, -0.18, 0}, {0.24, 0.2, 0.2})) {
            if (w < -0.08 && std::abs(u + 1.0) < Thin(cell, 0.05) && std::abs(v + 0.12) < Thin(cell, 0.05)) return K;
            if (w > 0.08 && std::abs(u + 1.0) < Thin(cell, 0.05) && std::abs(v + 0.12) < Thin(cell, 0.05)) return K;
            return Y;
        }
        // Four legs from the two signs, half sunk under the shell. They come before the test that
        // empties what lies below it.
        for (double sx : {-1.0, 1.0})
            for (double sz : {-1.0, 1.0})
                if (InEll3(u, v, w, {sx * 0.5, -0.42, sz * 0.48}, {0.17, 0.12, 0.17})) return Y;
        if (InEll3(u, v, w, {0.85, -0.3, 0}, {0.16, 0.08, 0.08})) return Y;
        if (v < -0.3 || !InEll3(u, v, w, {0, -0.3, 0}, {0.8, 0.6, 0.62})) {
            // Under the dome only a thin slab down to -0.42 remains; lower cells are empty.
            return (v >= -0.42 && v < -0.3 && InEll3(u, v, w, {0, -0.3, 0}, {0.82, 0.5, 0.64})) ? Y : -1;
        }
        // Scaled so that the shell is part of a unit sphere, where the plates can be compared by
        // angle. The small term keeps the division defined at the shell's centre.
        double dx = u / 0.8, dy = (v + 0.3) / 0.6, dz = w / 0.62;
        double len = std::sqrt(dx * dx + dy * dy + dz * dz) + 1e-9;
        // -2 lies below any cosine, so the first plate replaces it.
        double best = -2, second = -2;
        for (const V3& p : plates) {
            // Folds plates from the lower half upwards, since only the upper half of the shell
            // exists.
            V3 q{p.x, std::abs(p.y), p.z};
            double c = (dx * q.x + dy * q.y + dz * q.z) / len;
            if (c > best) {
                // The former best becomes second before it is overwritten; swapping the two lines
                // would make both equal and the whole shell a seam.
                second = best;
                best = c;
            } else if (c > second) {
                second = c;
            }
        }
        if (v < -0.3 + cell * 1.2) return Y;
        // Where the two nearest plates are almost equally close the cell lies on their border and
        // is drawn as a seam. The others are plate, so the pattern follows the plates without
        // storing borders.
        return best - second < 0.05 ? Y : G;
    });
}

Voxels BuildLighthouse(double s, Rng& rng) {
    int band = Pick(rng, {R, R, B});
    return Solid(s, {0.62, 1, 0.62}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v < -0.85) return (v >= -1 && r <= 0.6) ? K : -1;
        if (v <= 0.45) {
            // The tower narrows from 0.42 at the bottom to 0.28 at v = 0.45.
            double rr = 0.42 - 0.14 * (v + 0.85) / 1.3;
            if (r > rr) return -1;
            if (w < 0 && std::abs(u) < 0.1 && v < -0.6 && r > rr - cell * 1.2) return K;
            // The shaft is 1.3 high, so bands of 0.26 make five, starting and ending in the drawn
            // colour. v is at least -0.85 here, so the index doesn't start below 0.
            return (static_cast<int>(std::floor((v + 0.85) / 0.26)) % 2) ? Y : band;
        }
        if (v <= 0.52) return r <= 0.4 ? K : -1;
        if (v <= 0.75) return r <= 0.24 ? Y : -1;
        // The part of a cell added to the radius keeps the tip of the roof from vanishing between
        // cell centres.
        if (v <= 1.0) return r <= 0.3 * (1 - (v - 0.75) / 0.25) + cell * 0.3 ? band : -1;
        return -1;
    });
}

Voxels BuildCactus(double s, Rng& rng) {
    int bloom = Pick(rng, {R, P, Y});
    uint64_t seed = rng();
    return Solid(s, {0.8, 1, 0.6}, [&](double u, double v, double w, double cell) {
        V3 p{u, v, w};
        double r = Hyp(u, w);
        if (v < -0.5) {
            if (v < -1) return -1;
            // The top of the pot: a red rim with dark soil inside it. Below it the pot narrows
            // towards the ground.
            if (v > -0.62) return r <= 0.52 ? (r < 0.42 ? K : R) : -1;
            return r <= 0.36 + 0.1 * (v + 1) / 0.4 ? O : -1;
        }
        if (Sq(u) + Sq(v - 0.94) + Sq(w) < Sq(std::max(0.1, cell * 0.9))) return bloom;
        // Each distance is divided by its limb's radius, so 1 means "on the surface" for the trunk
        // and the thinner arms alike, and the smallest value decides. The arms are two segments
        // each, out and then up, which share an end and so leave no gap at the elbow.
        double arm = std::min({Seg3(p, {0, -0.5, 0}, {0, 0.78, 0}) / 0.22, Seg3(p, {0, 0.0, 0}, {-0.52, 0.0, 0}) / 0.13,
                               Seg3(p, {-0.52, 0.0, 0}, {-0.52, 0.45, 0}) / 0.13, Seg3(p, {0, 0.2, 0}, {0.5, 0.2, 0}) / 0.13,
                               Seg3(p, {0.5, 0.2, 0}, {0.5, 0.58, 0}) / 0.13});
        if (arm > 1.0) return -1;
        // Spines only in the outer quarter of a limb, at about one cell in 13.
        if (arm > 0.75 && CellHash(u, v, w, cell, seed) % 13 == 0) return Y;
        return G;
    });
}

Voxels BuildPagoda(double s, Rng& rng) {
    int roof = Pick(rng, {K, G, B});
    int tiers = UniformInt(rng, 3, 4);
    // The tiers share a height of 1.7, from -1 to 0.7, whatever their number; the spire fills the
    // rest. Three tiers are about 0.57 high, four 0.425.
    double h = 1.7 / tiers;
    return Solid(s, {0.85, 1, 0.85}, [&](double u, double v, double w, double cell) {
        double a = std::max(std::abs(u), std::abs(w));
        if (v > -1 + tiers * h && v <= 1.0) return Hyp(u, w) < Thin(cell, 0.05) ? Y : -1;
        if (v < -1) return -1;
        // At the very top of the last tier the quotient can reach the tier count, so it is capped
        // to stay on an existing tier.
        int i = std::min(tiers - 1, static_cast<int>((v + 1) / h));
        double base = -1 + i * h;
        // Each tier is 0.1 narrower than the one below, and its roof stands out 0.25 beyond its
        // own wall.
        double core = 0.5 - i * 0.1, eave = core + 0.25;
        double f = (v - base) / h;
        // f is the position within the tier, 0 at its floor. The lower 68 percent are walls, the
        // rest is roof.
        if (f < 0.68) {
            if (a > core) return -1;
            bool pillar = std::abs(std::abs(u) - core + cell * 0.5) < cell * 0.6 || std::abs(std::abs(w) - core + cell * 0.5) < cell * 0.6;
            if (pillar && std::fmod(std::max(std::abs(u), std::abs(w)) + 10, 0.2) < 0.01) return R;
            if (i == 0 && w < -core + cell * 1.01 && std::abs(u) < 0.12 && f < 0.55) return Y;
            return (std::abs(u) > core - cell * 1.01 || std::abs(w) > core - cell * 1.01) ? R : Y;
        }
        // The roof starts at the full eave and slopes in by nine tenths of the overhang, ending
        // 0.025 outside its wall.
        double reach = eave - (f - 0.68) / 0.32 * (eave - core) * 0.9;
        if (a > reach) return -1;
        bool corner = std::abs(u) > reach - 0.12 && std::abs(w) > reach - 0.12;
        return corner ? Y : roof;
    });
}

Voxels BuildLantern(double s, Rng& rng) {
    (void)rng;
    return Solid(s, {0.7, 1, 0.7}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v > 0.62 && v <= 0.9) return r < Thin(cell, 0.04) ? K : -1;
        if (v > 0.42 && v <= 0.62) return r <= 0.3 ? Y : -1;
        if (v < -0.42 && v >= -0.6) return r <= 0.3 ? Y : -1;
        // Stripes of 0.1 along the tassel. v + 1 isn't negative in this branch, so the cast rounds
        // down as intended.
        if (v < -0.6 && v >= -1.0) return r <= std::max(0.12, cell * 0.7) ? ((static_cast<int>((v + 1) / 0.1) % 2) ? R : Y) : -1;
        if (!InEll3(u, v, w, {0, 0, 0}, {0.66, 0.52, 0.66})) return -1;
        // The angle in eighths of a turn; a value near a whole number lies on one of eight ribs.
        // The tolerance below grows with the cell, so ribs still catch cells on coarse models.
        double ang = std::atan2(w, u) / (2 * kPi) * 8;
        if (std::abs(ang - std::round(ang)) < 0.06 + cell * 0.4) return O;
        return R;
    });
}

Voxels BuildPenguin(double s, Rng& rng) {
    // -1 stands for no scarf. The test scarf >= 0 further down is needed, as returning -1 would
    // cut an empty ring through the neck.
    int scarf = Pick(rng, {R, B, -1});
    return Solid(s, {0.7, 1, 0.6}, [&](double u, double v, double w, double cell) {
        if (InEll3(u, v, w, {-0.18, -0.95, -0.15}, {0.15, 0.06, 0.2}) || InEll3(u, v, w, {0.18, -0.95, -0.15}, {0.15, 0.06, 0.2}))
            return O;
        // The beak is a cone that gets thinner towards the viewer, tested before the head it
        // starts in.
        if (w < -0.25 && w > -0.48 && Hyp(u, v - 0.52) < Thin(cell, 0.07) * (1 - (-w - 0.25) / 0.26)) return O;
        if (InEll3(u, v, w, {-0.5, -0.1, 0}, {0.08, 0.38, 0.2}) || InEll3(u, v, w, {0.5, -0.1, 0}, {0.08, 0.38, 0.2})) return K;
        bool head = InEll3(u, v, w, {0, 0.55, 0}, {0.32, 0.32, 0.32});
        bool body = InEll3(u, v, w, {0, -0.25, 0}, {0.5, 0.72, 0.45});
        if (!head && !body) return -1;
        if (scarf >= 0 && v > 0.18 && v < 0.28) return scarf;
        if (head) {
            // Pupils before the light patches around them, which cover the same spots and would
            // hide them.
            for (double sx : {-1.0, 1.0})
                if (w < -0.1 && Hyp(u - sx * 0.12, v - 0.62) < Thin(cell, 0.05)) return K;
            if (w < -0.12 && (InEllipse(u, v, -0.12, 0.6, 0.12, 0.15) || InEllipse(u, v, 0.12, 0.6, 0.12, 0.15))) return Y;
            return K;
        }
        if (w < -0.1 && InEllipse(u, v, 0, -0.3, 0.36, 0.58)) return Y;
        return K;
    });
}

Voxels BuildRobot(double s, Rng& rng) {
    int shell = Pick(rng, {B, W, R});
    // Limbs take a colour other than the shell's: blue on a white robot, white on the others.
    int limb = shell == W ? B : W;
    return Solid(s, {0.75, 1, 0.4}, [&](double u, double v, double w, double cell) {
        bool front = false;
        // The ball at the end of the antenna comes before the rod, which runs up into its centre.
        if (Sq(u) + Sq(v - 0.95) + Sq(w) < Sq(std::max(0.07, cell * 0.8))) return R;
        if (std::abs(u) < Thin(cell, 0.03) && std::abs(w) < Thin(cell, 0.03) && v > 0.8 && v <= 0.95) return K;
        if (std::abs(u) <= 0.35 && v >= 0.38 && v <= 0.8 && std::abs(w) <= 0.3) {
            front = w < -0.3 + cell * 1.01;
            // Taking the absolute value of u draws both eyes with one test.
            if (front && Hyp(std::abs(u) - 0.15, v - 0.63) < 0.08) return Y;
            if (front && std::abs(u) < 0.18 && std::abs(v - 0.47) < Thin(cell, 0.03)) return K;
            return shell;
        }
        if (std::abs(u) <= 0.12 && v >= 0.3 && v < 0.38 && std::abs(w) <= 0.12) return K;
        if (std::abs(u) <= 0.48 && v >= -0.35 && v < 0.3 && std::abs(w) <= 0.3) {
            front = w < -0.3 + cell * 1.01;
            // Three lamps on the chest at u = -0.2, 0 and 0.2, each 0.14 wide. Cells between them
            // fall through to the shell colour.
            if (front && std::abs(v) < 0.09) {
                if (std::abs(u + 0.2) < 0.07) return R;
                if (std::abs(u) < 0.07) return Y;
                if (std::abs(u - 0.2) < 0.07) return G;
            }
            return shell;
        }
        if (std::abs(u) > 0.48 && std::abs(u) <= 0.66 && v >= -0.3 && v <= 0.25 && std::abs(w) <= 0.14)
            return v < -0.18 ? K : limb;
        if (std::abs(std::abs(u) - 0.22) <= 0.13 && v >= -0.9 && v < -0.35 && std::abs(w) <= 0.16) return limb;
        // Feet are wider than the legs and reach further towards the viewer, to w = -0.3, where
        // the legs stop at 0.16.
        if (std::abs(std::abs(u) - 0.22) <= 0.16 && v >= -1.0 && v < -0.9 && w >= -0.3 && w <= 0.16) return K;
        return -1;
    });
}

Voxels BuildChess(double s, Rng& rng) {
    bool rook = Chance(rng, 0.5);
    int col = Pick(rng, {Y, K});
    int trim = Pick(rng, {R, G, B});
    return Solid(s, {0.6, 1, 0.6}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v < -1) return -1;
        // The two lowest slabs are shared by both pieces; above them the rook returns from its own
        // branch.
        if (v < -0.82) return r <= 0.56 ? trim : -1;
        if (v < -0.72) return r <= 0.46 ? col : -1;
        if (rook) {
            if (v < 0.42) return r <= 0.3 + 0.06 * (0.42 - v) ? col : -1;
            if (v < 0.5) return r <= 0.42 ? trim : -1;
            if (v > 0.9 || r > 0.42) return -1;
            if (v > 0.7) {
                if (r < 0.42 - Thin(cell, 0.1)) return -1;
                // Eight sectors of which the odd ones are cut away, leaving four battlements on
                // the hollow top.
                int k = static_cast<int>(std::floor((std::atan2(w, u) + kPi) / (2 * kPi) * 8)) % 2;
                if (k) return -1;
            }
            return col;
        }
        // The pawn's body narrows from 0.34 above the base to 0.14 at the collar, with a ball for
        // a head.
        if (v < 0.25) return r <= 0.34 - 0.2 * (v + 0.72) / 0.97 ? col : -1;
        if (v < 0.33) return r <= 0.3 ? trim : -1;
        return Sq(u) + Sq(v - 0.6) + Sq(w) <= Sq(0.28) ? col : -1;
    });
}

Voxels BuildVase(double s, Rng& rng) {
    int ink = Pick(rng, {B, B, R});
    // The outline as a radius over height: a foot of 0.3, a belly that is widest with 0.64 at v =
    // -0.15, a neck of 0.2 and a lip opening to 0.34. Both the outside and the hollow neck are
    // measured from it.
    auto radius = [](double v) {
        if (v < -0.9) return 0.3;
        if (v < 0.4) return 0.3 + 0.34 * std::sin(kPi * (v + 0.9) / 1.5);
        if (v < 0.78) return 0.2;
        return 0.2 + 0.14 * (v - 0.78) / 0.22;
    };
    return Solid(s, {0.7, 1, 0.7}, [&](double u, double v, double w, double cell) {
        if (v < -1 || v > 1.0) return -1;
        double r = Hyp(u, w), R0 = radius(v);
        if (r > R0) return -1;
        if (v > 0.5 && r < R0 - Thin(cell, 0.08)) return -1;  // open neck
        double ang = std::atan2(w, u);
        if (std::abs(v + 0.82) < 0.05 || std::abs(v - 0.48) < 0.05 || v > 0.92) return ink;
        // Six motifs round the belly. The inner sine shifts them sideways with the height, which
        // bends the strokes, and a higher threshold would make them thinner.
        if (v > -0.55 && v < 0.25 && std::sin(ang * 6 + std::sin(v * 9) * 1.5) > 0.55) return ink;
        return W;
    });
}

Voxels BuildIceCream(double s, Rng& rng) {
    auto flavours = PickDistinct(rng, {R, W, P, G, Y}, 2);
    uint64_t seed = rng();
    return Solid(s, {0.5, 1, 0.5}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (Sq(u) + Sq(v - 0.93) + Sq(w) <= Sq(std::max(0.09, cell * 0.8))) return R;
        if (v < 0 && v >= -1) {
            // The cone runs from a point at v = -1 to 0.38 at v = 0, a little less than the
            // scoop's 0.42.
            if (r > 0.38 * (v + 1)) return -1;
            double a = std::atan2(w, u);
            // Two spirals of opposite direction that cross to form the waffle. The 100 keeps both
            // arguments positive for fmod.
            double g1 = std::fmod(a * 2 + v * 6 + 100, 1.0), g2 = std::fmod(-a * 2 + v * 6 + 100, 1.0);
            return (g1 < 0.18 || g2 < 0.18) ? Y : O;
        }
        bool low = Sq(u) + Sq(v - 0.18) + Sq(w) <= Sq(0.42), top = Sq(u) + Sq(v - 0.6) + Sq(w) <= Sq(0.33);
        if (!low && !top) return -1;
        // Where the scoops overlap, the height decides the flavour, with the border at 0.45.
        int c = top && v > 0.45 ? flavours[1] : flavours[0];
        uint64_t h = CellHash(u, v, w, cell, seed);
        static const int sprinkles[3] = {B, Y, G};
        if (h % 17 == 0) return sprinkles[(h >> 20) % 3];
        return c;
    });
}

Voxels BuildPumpkin(double s, Rng& rng) {
    bool face = Chance(rng, 0.5);
    std::vector<P2> eyeL = {{-0.42, 0.05}, {-0.12, 0.05}, {-0.27, 0.3}};
    std::vector<P2> eyeR = {{0.42, 0.05}, {0.12, 0.05}, {0.27, 0.3}};
    return Solid(s, {1, 0.8, 1}, [&](double u, double v, double w, double cell) {
        if (v > 0.5 && v <= 0.8 && Hyp(u - 0.02 * (v - 0.5), w) < Thin(cell, 0.09)) return G;
        double ang = std::atan2(w, u);
        // Eight ribs: the radius swings by 7 percent, between about 0.86 and 0.98. The same cosine
        // marks the grooves at the end, so both have to use the same count.
        double rr = 0.92 * (1 + 0.07 * std::cos(8 * ang));
        double r = Hyp(u, w);
        if (Sq(r / rr) + Sq(v / 0.62) > 1) return -1;
        // Outside the same shape made 1.2 cells smaller, so this cell is skin. The face is carved
        // into the skin only, and only on the viewer's side.
        bool outer = Sq(r / (rr - cell * 1.2)) + Sq(v / (0.62 - cell * 1.2)) > 1;
        if (face && outer && w < 0) {
            if (InPolygon(u, v, eyeL) || InPolygon(u, v, eyeR)) return Y;
            // The mouth is the lower part of a ring between 0.35 and 0.52 around a point just
            // below the middle.
            double m = Hyp(u, v + 0.05);
            if (v < -0.1 && m > 0.35 && m < 0.52 && std::abs(u) < 0.5) return Y;
        }
        return std::cos(8 * ang) < -0.85 ? R : O;
    });
}

Voxels BuildIgloo(double s, Rng& rng) {
    (void)rng;
    return Solid(s, {1, 0.75, 1.1}, [&](double u, double v, double w, double cell) {
        const double base = -0.6;
        if (v < base) return -1;
        double h = v - base;
        double tunnel = Hyp(u, h);
        // This branch decides all cells with w < -0.45, so the dome doesn't extend to the front of
        // that plane and the entrance isn't walled up.
        if (w < -0.45 && w >= -1.1) {  // entrance tunnel, dark inside
            if (tunnel > 0.4) return -1;
            return tunnel < 0.26 ? K : W;
        }
        double d = std::sqrt(u * u + h * h + w * w);
        if (d > 0.95) return -1;
        int course = static_cast<int>(std::floor(h / 0.2));
        double row = h / 0.2 - course;
        // Fourteen blocks to a course, and odd courses are shifted by half a block so that the
        // upright joints don't line up.
        double ang = std::atan2(w, u) / (2 * kPi) * 14 + (course % 2) * 0.5;
        // Joints are given as a share of a block, so their width is divided by the distance to the
        // centre to stay about equal in cells. The lower limit of 0.2 keeps the divisor from
        // reaching zero.
        if (row < 0.5 * cell / 0.2 + 0.04 || std::abs(ang - std::round(ang)) < 0.35 * cell / std::max(0.2, d)) return B;
        return W;
    });
}

Voxels BuildWindmill(double s, Rng& rng) {
    int wall = Pick(rng, {W, Y, R});
    // A quarter turn is enough, because four blades at right angles look the same after it.
    double turn = Uniform(rng, 0, kPi / 2);
    return Solid(s, {0.85, 1.1, 0.6}, [&](double u, double v, double w, double cell) {
        // blades in front of the tower
        if (w >= -0.5 && w <= -0.5 + cell * 1.01) {
            double x = u, y = v - 0.45;
            for (int i = 0; i < 4; ++i) {
                double a = turn + i * kPi / 2;
                // Turns the point into the blade's own axes: its distance along the blade from the
                // hub, and sideways from its middle line. The blade is then a plain rectangle.
                double along = x * std::cos(a) + y * std::sin(a), across = -x * std::sin(a) + y * std::cos(a);
                if (along > 0.06 && along < 0.82 && std::abs(across) < 0.12) {
                    bool frame = along > 0.82 - cell * 1.01 || std::abs(across) > 0.12 - cell * 1.01;
                    return frame ? O : Y;
                }
            }
            // The hub comes after the blades and fills the middle, where they don't start until
            // 0.06. Cells that hit neither go on to the tower.
            if (Hyp(x, y) < 0.08 + cell * 0.3) return K;
        }
        if (v < -1) return -1;
        double a = std::max(std::abs(u), std::abs(w));
        if (v <= 0.45) {
            // A square tower, narrowing from 0.4 at the ground to 0.28 under the cap.
            double half = 0.4 - 0.12 * (v + 1) / 1.45;
            if (a > half) return -1;
            if (w < -half + cell * 1.01 && std::abs(u) < 0.1 && v < -0.65) return K;
            if (w < -half + cell * 1.01 && std::abs(u) < 0.07 && std::abs(v + 0.2) < 0.08) return B;
            return wall;
        }
        double r = Hyp(u, w);
        return (v <= 0.8 && r <= 0.32 * (1 - (v - 0.45) / 0.38)) ? (wall == R ? K : R) : -1;
    });
}

Voxels BuildBell(double s, Rng& rng) {
    int col = Pick(rng, {Y, Y, O});
    return Solid(s, {0.9, 1, 0.9}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        if (v > 0.7 && v <= 0.95) {
            // The hanging loop is a small ring facing the viewer, around v = 0.78.
            double q = Hyp(u, v - 0.78) - 0.12;
            return q * q + w * w < Sq(Thin(cell, 0.05)) ? K : -1;
        }
        // The clapper reaches down to v = -0.85, below the bell's edge, so it has to be tested
        // before everything under -0.8 is dropped.
        if (Sq(u) + Sq(v + 0.72) + Sq(w) <= Sq(0.13)) return K;
        if (v < -0.8 || v > 0.7) return -1;
        double t = (0.7 - v) / 1.5;
        // t runs from 0 at the top to 1 at the mouth. The cubic term flares the rim: the radius is
        // 0.28 at the top, about 0.41 halfway and 0.95 at the mouth.
        double outer = 0.28 + 0.55 * t * t * t + 0.12 * t;
        if (r > outer) return -1;
        if (v < -0.8 + cell * 1.01 && r < outer - Thin(cell, 0.12)) return -1;  // the mouth
        return std::abs(v + 0.55) < 0.06 || std::abs(v - 0.25) < 0.04 ? O : col;
    });
}

Voxels BuildTrophy(double s, Rng& rng) {
    int base = Pick(rng, {K, B, R});
    return Solid(s, {1, 1, 0.6}, [&](double u, double v, double w, double cell) {
        double r = Hyp(u, w);
        for (double sx : {-1.0, 1.0}) {
            double q = Hyp(u - sx * 0.55, v - 0.55) - 0.2;
            // Only the half of the ring beyond 0.5 on its own side is kept, which gives an open
            // handle on either side of the cup.
            if (sx * u > 0.5 && q * q + w * w < Sq(Thin(cell, 0.06))) return Y;
        }
        if (v < -1) return -1;
        if (v < -0.62) {
            if (std::abs(u) > 0.42 || std::abs(w) > 0.42) return -1;
            return (w < -0.42 + cell * 1.01 && std::abs(u) < 0.22 && std::abs(v + 0.8) < 0.08) ? W : base;
        }
        if (v < -0.52) return r <= 0.3 ? Y : -1;
        // The stem is straight up to v = -0.15 and then widens by 0.1 until it meets the cup at 0.
        if (v < 0.0) return r <= Thin(cell, 0.08) + 0.1 * std::max(0.0, v + 0.15) / 0.15 ? Y : -1;
        if (v > 0.95) return -1;
        // The square root opens the cup quickly near the stem: from 0.12 at v = 0 to 0.58 at the
        // brim.
        double outer = 0.12 + 0.46 * std::sqrt(v / 0.95);
        if (r > outer) return -1;
        if (v > 0.95 - cell * 1.01 && r < outer - Thin(cell, 0.1)) return -1;  // a shallow dish on top
        return std::abs(v - 0.42) < 0.05 ? O : Y;
    });
}

Voxels BuildLadybug(double s, Rng& rng) {
    auto spots = SpreadPoints(rng, 9);
    return Solid(s, {0.8, 0.6, 1.1}, [&](double u, double v, double w, double cell) {
        if (InEll3(u, v, w, {0, -0.25, -0.78}, {0.3, 0.25, 0.25})) {
            if (w < -0.9 && std::abs(std::abs(u) - 0.12) < Thin(cell, 0.05) && std::abs(v + 0.15) < Thin(cell, 0.05)) return Y;
            return K;
        }
        for (double sx : {-1.0, 1.0})
            for (double wz : {-0.4, 0.0, 0.4})
                if (Seg3({u, v, w}, {sx * 0.55, -0.42, wz}, {sx * 0.8, -0.55, wz}) < Thin(cell, 0.04)) return K;
        if (v < -0.42 || !InEll3(u, v, w, {0, -0.42, 0.05}, {0.74, 0.78, 0.86})) return -1;
        // The line between the wing cases, running back from just behind the head.
        if (std::abs(u) < Thin(cell, 0.03) && w > -0.6) return K;
        double dx = u / 0.74, dy = (v + 0.42) / 0.78, dz = (w - 0.05) / 0.86;
        double len = std::sqrt(dx * dx + dy * dy + dz * dz) + 1e-9;
        // Directions are compared on the scaled shell, with the spots folded to the upper half as
        // the lower one isn't built. The limit of 0.955 makes a spot about 17 degrees in radius.
        for (const V3& p : spots)
            if ((dx * p.x + dy * std::abs(p.y) + dz * p.z) / len > 0.955) return K;
        return R;
    });
}

Voxels BuildBee(double s, Rng& rng) {
    (void)rng;
    return Solid(s, {1.1, 0.85, 0.6}, [&](double u, double v, double w, double cell) {
        if (InEll3(u, v, w, {0.05, 0.52, -0.28}, {0.28, 0.3, 0.06}) || InEll3(u, v, w, {0.05, 0.52, 0.28}, {0.28, 0.3, 0.06}))
            return W;
        if (InEll3(u, v, w, {-0.78, 0.05, 0}, {0.3, 0.3, 0.3})) {
            if (w < 0 && Hyp(u + 0.95, v - 0.12) < Thin(cell, 0.07)) return Y;
            return K;
        }
        // The sting tapers towards u = 1, and a fifth of a cell is added so that its end isn't
        // lost on coarse models.
        if (u > 0.68 && u < 1.0 && Hyp(v, w) < Thin(cell, 0.05) * (1 - (u - 0.68) / 0.32) + cell * 0.2) return K;
        if (!InEll3(u, v, w, {0.05, 0, 0}, {0.7, 0.45, 0.45})) return -1;
        // Stripes 0.26 wide, counted from the body's front end at -0.65, with yellow first next to
        // the dark head.
        int band = static_cast<int>(std::floor((u + 0.65) / 0.26));
        return band % 2 ? K : Y;
    });
}

Voxels BuildBunny(double s, Rng& rng) {
    int fur = Pick(rng, {O, O, Y});
    return Solid(s, {0.65, 1, 0.65}, [&](double u, double v, double w, double cell) {
        for (double sx : {-1.0, 1.0})
            if (InEll3(u, v, w, {sx * 0.15, 0.68, -0.02}, {0.09, 0.32, 0.06})) {
                // The inner ear is painted only on the viewer's half; the back of the ear keeps
                // the fur colour.
                return (w < -0.02 && std::abs(u - sx * 0.15) < 0.05) ? R : fur;
            }
        // The tail sits at the back, w > 0, and takes a colour other than the fur: orange on a
        // yellow bunny, yellow on an orange one.
        if (InEll3(u, v, w, {0, -0.55, 0.46}, {0.14, 0.14, 0.12})) return fur == Y ? O : Y;
        bool head = InEll3(u, v, w, {0, 0.12, -0.08}, {0.32, 0.3, 0.3});
        if (head) {
            for (double sx : {-1.0, 1.0})
                if (w < -0.2 && Hyp(u - sx * 0.13, v - 0.2) < Thin(cell, 0.05)) return K;
            if (w < -0.25 && Hyp(u, v - 0.05) < Thin(cell, 0.05)) return R;
            return fur;
        }
        if (InEll3(u, v, w, {-0.2, -0.92, -0.2}, {0.12, 0.07, 0.2}) || InEll3(u, v, w, {0.2, -0.92, -0.2}, {0.12, 0.07, 0.2}))
            return fur;
        return InEll3(u, v, w, {0, -0.5, 0.05}, {0.48, 0.45, 0.45}) ? fur : -1;
    });
}

Voxels BuildFrog(double s, Rng& rng) {
    (void)rng;
    return Solid(s, {1, 0.6, 0.8}, [&](double u, double v, double w, double cell) {
        for (double sx : {-1.0, 1.0}) {
            if (InEll3(u, v, w, {sx * 0.3, 0.12, -0.3}, {0.2, 0.2, 0.2})) {
                // The pupil comes before the eyeball, and both before the body that the eyes rise
                // from.
                if (w < -0.38 && Hyp(u - sx * 0.3, v - 0.14) < Thin(cell, 0.07)) return K;
                return Y;
            }
            if (InEll3(u, v, w, {sx * 0.68, -0.45, 0.2}, {0.25, 0.14, 0.35})) return G;
            if (InEll3(u, v, w, {sx * 0.4, -0.52, -0.5}, {0.12, 0.06, 0.16})) return Y;
        }
        if (!InEll3(u, v, w, {0, -0.25, 0}, {0.7, 0.35, 0.62})) return -1;
        if (w < -0.35 && std::abs(v + 0.28) < Thin(cell, 0.03) && std::abs(u) < 0.45) return R;
        // The mouth line has been drawn by now; what remains below -0.42 is the pale belly.
        if (v < -0.42) return Y;
        return G;
    });
}

Voxels BuildTeapot(double s, Rng& rng) {
    int ink = Pick(rng, {B, R});
    return Solid(s, {1.05, 0.8, 0.7}, [&](double u, double v, double w, double cell) {
        V3 p{u, v, w};
        if (Sq(u) + Sq(v - 0.5) + Sq(w) <= Sq(std::max(0.1, cell * 0.8))) return ink;
        if (v > 0.3 && v <= 0.42) return Hyp(u, w) <= 0.35 ? ink : -1;
        // The spout is a slanted rod that gets slightly thinner with its distance from the body:
        // about 0.02 less at its far end.
        if (u < -0.45 && Seg3(p, {-0.5, -0.25, 0}, {-0.98, 0.28, 0}) < Thin(cell, 0.11) - 0.04 * (-0.5 - u)) return W;
        // As with the mug, all cells right of 0.55 are decided by the handle's ring.
        if (u > 0.55) {
            double q = Hyp(u - 0.66, v + 0.1) - 0.27;
            return q * q + w * w < Sq(Thin(cell, 0.07)) ? ink : -1;
        }
        if (!InEll3(u, v, w, {0, -0.2, 0}, {0.66, 0.52, 0.66})) return -1;
        if (std::abs(v + 0.2) < 0.05 || std::abs(v + 0.62) < 0.04) return ink;
        double a = std::atan2(w, u);
        // Eight marks round the shoulder of the pot, in a belt from v = 0 to 0.16.
        if (std::abs(v - 0.08) < 0.08 && std::sin(a * 8) > 0.7) return ink;
        return W;
    });
}

Voxels BuildTrafficLight(double s, Rng& rng) {
    (void)rng;
    return Solid(s, {0.4, 1, 0.35}, [&](double u, double v, double w, double cell) {
        if (v < -0.62) return (v >= -1 && Hyp(u, w) < Thin(cell, 0.08)) ? K : -1;
        if (std::abs(u) > 0.33 || v > 1.0 || std::abs(w) > 0.26) return -1;
        // Front and back both show the lamps. Their centres are 0.49 apart with a radius of 0.2,
        // so a dark gap is left between them.
        if (w < -0.26 + cell * 1.01 || w > 0.26 - cell * 1.01) {
            if (Hyp(u, v - 0.67) < 0.2) return R;
            if (Hyp(u, v - 0.18) < 0.2) return Y;
            if (Hyp(u, v + 0.31) < 0.2) return G;
        }
        return K;
    });
}

Voxels BuildPlane(double s, Rng& rng) {
    int trim = Pick(rng, {R, B, O});
    return Solid(s, {1, 0.55, 1}, [&](double u, double v, double w, double cell) {
        double r = Hyp(v, w);
        // tail fin and tail wings
        if (u > 0.62 && u <= 0.95 && std::abs(w) <= cell * 0.51 && v >= 0 && v <= 0.1 + (u - 0.62) * 1.3) return trim;
        if (u > 0.7 && u <= 0.95 && std::abs(v - 0.02) <= cell * 0.51 && std::abs(w) <= 0.35) return trim;
        // wings, swept back
        double sweep = std::abs(w) * 0.35;
        // A flat sheet; adding sweep to both limits moves the wing back as it goes out while its
        // width stays 0.36.
        if (std::abs(v + 0.06) <= cell * 0.51 && std::abs(w) <= 1.0 && u >= -0.18 + sweep && u <= 0.18 + sweep) return trim;
        if (std::abs(std::abs(w) - 0.45) < 0.09 && Hyp(v + 0.18, 0.0) < 0.09 && u > -0.2 + 0.16 && u < 0.1 + 0.16) return K;
        if (u < -0.95 || u > 0.95) return -1;
        // The hull's radius along its length: a rounded nose that closes at u = -0.95, an even 0.2
        // in the middle, and a tail that narrows to about 0.08. The maximum keeps rounding from
        // putting a negative number under the root.
        double body = u < -0.7 ? 0.2 * std::sqrt(std::max(0.0, 1 - Sq((u + 0.7) / 0.25))) : (u > 0.6 ? 0.2 - (u - 0.6) * 0.35 : 0.2);
        if (r > body) return -1;
        if (u < -0.7 && v > 0.02 && r > body - cell * 1.2) return B;  // cockpit
        // A row of windows: half of each 0.16 step is glass. Adding 10 keeps the argument of fmod
        // positive, as u is negative at the front.
        if (r > body - cell * 1.01 && std::abs(v - 0.05) < 0.05 && u > -0.55 && u < 0.5 && std::fmod(u + 10, 0.16) < 0.08) return B;
        return W;
    });
}

Voxels BuildPencil(double s, Rng& rng) {
    int body = Pick(rng, {Y, Y, B, R});
    return Solid(s, {1, 0.3, 0.3}, [&](double u, double v, double w, double cell) {
        double ang = std::atan2(w, v);
        // Folds the angle into -30..30 degrees around the nearest face of the hexagon. The 4 pi
        // keeps the argument of fmod positive.
        double sector = std::fmod(ang + kPi / 6 + 4 * kPi, kPi / 3) - kPi / 6;
        double r = Hyp(v, w) * std::cos(sector);  // distance to the hexagon's centre, along its face normal
        if (u < -0.95 || u > 1.0) return -1;
        if (u < -0.55) {
            // The sharpened end grows from a point at u = -0.95 to the full 0.24 at -0.55. The
            // plain distance is used here, so the tip is round and not six-sided.
            double tip = 0.24 * (u + 0.95) / 0.4;
            if (Hyp(v, w) > tip + cell * 0.2) return -1;
            return u < -0.8 ? K : O;
        }
        if (r > 0.24) return -1;
        // The rubber is red, or purple on a red pencil, and follows a white band.
        if (u > 0.88) return R == body ? P : R;
        if (u > 0.74) return W;
        // Numbers the six faces, with the changes on the hexagon's edges. The half face added here
        // makes both ends of the angle range fall on the same face, so there is no seam.
        int face = static_cast<int>(std::floor((ang + kPi + kPi / 6) / (kPi / 3))) % 2;
        return face ? body : (body == Y ? O : body);
    });
}

Voxels BuildClock(double s, Rng& rng) {
    int rim = Pick(rng, {R, B, G});
    return Solid(s, {0.85, 1, 0.3}, [&](double u, double v, double w, double cell) {
        for (double sx : {-1.0, 1.0}) {
            if (InEll3(u, v, w, {sx * 0.45, 0.68, 0}, {0.22, 0.22, 0.2}) && v > 0.6) return Y;
            if (Seg3({u, v, w}, {sx * 0.38, -0.55, 0}, {sx * 0.55, -0.85, 0}) < Thin(cell, 0.05)) return K;
        }
        if (std::abs(u) < Thin(cell, 0.03) && v > 0.68 && v < 0.86 && std::abs(w) < Thin(cell, 0.03)) return K;
        double r = Hyp(u, v);
        if (r > 0.7 || std::abs(w) > 0.24) return -1;
        if (w < -0.24 + cell * 1.01 && r < 0.58) {
            double t = Thin(cell, 0.035);
            // The hands are line segments from the centre, one straight up and a shorter one to
            // the lower right. They come before the marks and the dial they lie on.
            if (SegmentDistance(u, v, {0, 0}, {0, 0.4}) < t || SegmentDistance(u, v, {0, 0}, {0.28, -0.12}) < t) return K;
            // The angle in twelfths of a turn, so whole numbers are the hours; a mark covers 0.12
            // of a step to either side.
            double a = std::atan2(v, u) / (2 * kPi) * 12;
            if (r > 0.44 && std::abs(a - std::round(a)) < 0.12) return K;
            return Y;
        }
        return rim;
    });
}

Voxels BuildMagnet(double s, Rng& rng) {
    int col = Pick(rng, {R, B});
    return Solid(s, {0.8, 1, 0.25}, [&](double u, double v, double w, double) {
        if (std::abs(w) > 0.22) return -1;
        // Below -0.15 the magnet is half a ring around this centre. The legs above use the same
        // limits, 0.3 and 0.75, so they continue it without a step.
        double r = Hyp(u, v + 0.15);
        if (v < -0.15) return (r >= 0.3 && r <= 0.75) ? col : -1;
        if (std::abs(u) >= 0.3 && std::abs(u) <= 0.75 && v <= 0.9) return v > 0.62 ? W : col;
        return -1;
    });
}

Voxels BuildChest(double s, Rng& rng) {
    int wood = Pick(rng, {O, R});
    return Solid(s, {0.85, 0.75, 0.55}, [&](double u, double v, double w, double cell) {
        if (std::abs(u) > 0.8 || std::abs(w) > 0.5 || v < -0.62) return -1;
        // A box up to v = 0.22, and above it a half cylinder of radius 0.5 lying along u. That
        // equals the half depth, so the lid meets the walls flush.
        bool in = v <= 0.22 || Hyp(v - 0.22, w) <= 0.5;
        if (!in) return -1;
        if (w < -0.5 + cell * 1.01 && std::abs(u) < 0.1 && v > -0.05 && v < 0.3) return Y;  // lock
        // Bands at |u| = 0.5 and at both ends. They come after the lock, which would otherwise be
        // crossed by the dark line between box and lid.
        if (std::abs(std::abs(u) - 0.5) < 0.07 || std::abs(std::abs(u) - 0.8 + cell * 0.5) < cell * 0.6) return K;
        if (std::abs(v - 0.22) < cell * 0.6) return K;
        return wood;
    });
}

Voxels BuildCastle(double s, Rng& rng) {
    int stone = Pick(rng, {Y, O});
    int roof = Pick(rng, {R, B, P});
    return Solid(s, {1, 0.85, 1}, [&](double u, double v, double w, double cell) {
        double a = std::max(std::abs(u), std::abs(w));
        // corner towers with cone roofs
        for (double sx : {-1.0, 1.0})
            for (double sz : {-1.0, 1.0}) {
                double r = Hyp(u - sx * 0.72, w - sz * 0.72);
                if (v <= 0.15 && r <= 0.22) return stone;
                // The cone starts at 0.26, wider than the tower's 0.22, so the roof overhangs.
                if (v > 0.15 && v <= 0.6 && r <= 0.26 * (1 - (v - 0.15) / 0.45)) return roof;
            }
        if (v < -0.8) return -1;
        // keep
        if (std::abs(u) <= 0.3 && std::abs(w) <= 0.3) {
            if (v <= 0.3) return stone;
            // Battlements on the keep's outer layer. Along a side either u or w stays nearly
            // fixed, so their sum advances with the other one and alternates every 0.12; the 2
            // keeps it positive.
            if (v <= 0.4 && (a > 0.3 - cell * 1.01) && (static_cast<int>(std::floor((u + w + 2) / 0.12)) % 2)) return stone;
            if (std::abs(u) < Thin(cell, 0.03) && std::abs(w) < Thin(cell, 0.03) && v <= 0.8) return K;
            if (u > 0 && u < 0.28 && v > 0.62 && v < 0.8 && std::abs(w) <= cell * 0.51) return roof;
            // Cells over or beside the pole are empty, and the courtyard tests below apply only
            // outside the keep.
            return -1;
        }
        // curtain walls
        if (a < 0.62 || a > 0.74) return -1;
        if (w < -0.62 && std::abs(u) < 0.15 && v < -0.42) return K;  // gate
        if (v <= -0.2) return stone;
        if (v <= -0.08) {
            // The larger coordinate says which wall this is, and the smaller one runs along it, so
            // the gaps are spaced the same on all four walls.
            double along = std::abs(u) > std::abs(w) ? w : u;
            return (static_cast<int>(std::floor((along + 2) / 0.12)) % 2) ? stone : -1;
        }
        return -1;
    });
}

Voxels BuildTrain(double s, Rng& rng) {
    int paint = Pick(rng, {G, R, B});
    return Solid(s, {1, 0.65, 0.45}, [&](double u, double v, double w, double cell) {
        // Wheels first, so they cover the frame and the body behind them; they take only the outer
        // part, |w| from 0.26 to 0.42.
        for (double cx : {-0.55, -0.15, 0.45}) {
            double d = Hyp(u - cx, v + 0.42);
            if (d <= 0.18 && std::abs(w) >= 0.26 && std::abs(w) <= 0.42) return d < 0.07 ? Y : R;
        }
        if (v >= -0.5 && v < -0.38 && std::abs(u) <= 0.9 && std::abs(w) <= 0.26) return K;
        if (Hyp(u + 0.58, w) < 0.1 && v >= 0.2 && v <= 0.55) return K;  // funnel
        // The boiler is a cylinder along u with its axis at v = -0.05. Its foremost layer is a
        // dark plate with a yellow lamp in the middle.
        if (u >= -0.9 && u < 0.2 && Hyp(v + 0.05, w) <= 0.32) {
            if (u < -0.9 + cell * 1.01) return Hyp(v + 0.05, w) < 0.12 ? Y : K;
            return std::abs(u + 0.3) < 0.04 ? Y : paint;
        }
        if (u >= 0.2 && u <= 0.85 && v >= -0.38 && v <= 0.6 && std::abs(w) <= 0.36) {
            // The top layer is the roof, so it is split off before the windows, which are cut into
            // the two side layers only.
            if (v > 0.6 - cell * 1.01) return K;
            bool side = std::abs(w) > 0.36 - cell * 1.01;
            if (side && u > 0.32 && u < 0.72 && v > 0.18 && v < 0.48) return B;
            return paint;
        }
        return -1;
    });
}

}  // namespace

// The numbers are the smallest and largest size, and a cell is 2 / s in model units. Builders that
// shrink a radius by cell * 1.2 rely on the lower limit: the pumpkin at 8 has cells of 0.25, which
// leaves 0.32 of its 0.62. Check such differences before lowering a minimum.
void AddObjectFamilies(std::vector<Family>& out) {
    out.push_back({"tree", false, 10, 22, BuildTree});
    out.push_back({"house", false, 9, 22, BuildHouse});
    out.push_back({"mushroom", false, 10, 18, BuildMushroom});
    out.push_back({"snowman", false, 12, 24, BuildSnowman});
    out.push_back({"rocket", false, 12, 26, BuildRocket});
    out.push_back({"duck", false, 10, 20, BuildDuck});
    out.push_back({"mug", false, 10, 18, BuildMug});
    out.push_back({"cake", false, 10, 18, BuildCake});
    out.push_back({"car", false, 10, 20, BuildCar});
    out.push_back({"boat", false, 12, 26, BuildBoat});
    out.push_back({"turtle", false, 12, 20, BuildTurtle});
    out.push_back({"lighthouse", false, 12, 28, BuildLighthouse});
    out.push_back({"cactus", false, 12, 26, BuildCactus});
    out.push_back({"pagoda", false, 12, 22, BuildPagoda});
    out.push_back({"lantern", false, 10, 20, BuildLantern});
    out.push_back({"penguin", false, 12, 22, BuildPenguin});
    out.push_back({"robot", false, 12, 24, BuildRobot});
    out.push_back({"chess", false, 14, 24, BuildChess});
    out.push_back({"vase", false, 14, 22, BuildVase});
    out.push_back({"icecream", false, 14, 26, BuildIceCream});
    out.push_back({"pumpkin", false, 8, 16, BuildPumpkin});
    out.push_back({"igloo", false, 14, 24, BuildIgloo});
    out.push_back({"windmill", false, 16, 26, BuildWindmill});
    out.push_back({"bell", false, 12, 22, BuildBell});
    out.push_back({"trophy", false, 14, 26, BuildTrophy});
    out.push_back({"ladybug", false, 10, 20, BuildLadybug});
    out.push_back({"bee", false, 10, 20, BuildBee});
    out.push_back({"bunny", false, 16, 24, BuildBunny});
    out.push_back({"frog", false, 14, 20, BuildFrog});
    out.push_back({"teapot", false, 12, 20, BuildTeapot});
    out.push_back({"trafficlight", false, 10, 30, BuildTrafficLight});
    out.push_back({"plane", false, 12, 26, BuildPlane});
    out.push_back({"pencil", false, 10, 36, BuildPencil});
    out.push_back({"clock", false, 16, 22, BuildClock});
    out.push_back({"magnet", false, 8, 26, BuildMagnet});
    out.push_back({"chest", false, 8, 18, BuildChest});
    out.push_back({"castle", false, 14, 24, BuildCastle});
    out.push_back({"train", false, 12, 24, BuildTrain});
}

}  // namespace levels
