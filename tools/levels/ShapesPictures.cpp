// Picture families: flat voxel art facing the viewer, thickened into cushions or blocks.
#include <algorithm>
#include <string>

#include "ShapesInternal.h"

namespace levels {
namespace {

// Moves the point into the ellipse's own axes by turning the offset back through angle, then
// applies the plain ellipse test. A positive angle tilts the ru axis counter-clockwise, with v
// pointing up. With angle kPi / 2 and an offset of (0, 0.1), a becomes 0.1 and b becomes 0, so ru
// then measures along v. The edge counts as inside. Both radii are divisors and must not be zero.
bool InRotEllipse(double u, double v, double cu, double cv, double ru, double rv, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    double du = u - cu, dv = v - cv;
    double a = du * c + dv * s, b = -du * s + dv * c;
    return Sq(a / ru) + Sq(b / rv) <= 1.0;
}

// Thickness grows with size at 7 percent and is rounded to the nearest whole number: s = 6 gives
// 0.42 and so 0, s = 40 gives 2.8 and so 3. Builders that must not drop to 0 at small sizes add 1
// to the result.
int Depth(double s) { return std::max(0, static_cast<int>(std::lround(s * 0.07))); }

// Walks counter-clockwise from the top, switching between outer and inner radius, and so yields
// points * 2 corners. Five points means a corner every 36 degrees: i = 0 is the tip at (cu, cv +
// ro), i = 1 the notch at 126 degrees with radius ri.
std::vector<P2> StarPolygon(double cu, double cv, double ro, double ri, int points) {
    std::vector<P2> p;
    for (int i = 0; i < points * 2; ++i) {
        double a = kPi / 2 + i * kPi / points;
        double r = (i % 2) ? ri : ro;
        p.push_back({cu + r * std::cos(a), cv + r * std::sin(a)});
    }
    return p;
}

Voxels BuildHeart(double s, Rng& rng) {
    // The draws from rng happen in a fixed order before the picture is sampled. Adding, dropping
    // or swapping a draw changes what the same seed produces, here and in the other builders.
    int main = Pick(rng, {R, R, P});
    bool outline = Chance(rng, 0.4);
    // The lambda is the picture: it maps a point (u, v) to a colour, or to -1 where there is no
    // voxel. The first test that matches wins, so small details have to come before the fill they
    // sit on. The other drawn pictures use the same contract.
    return Flat(
        s, 1.05, 1.0,
        [&](double u, double v, double cell) {
            // Scaling by 1.12 shrinks the curve to roughly the unit square and the 0.14 lowers it.
            // The bottom tip at y = -1 lands on v = (-1 - 0.14) / 1.12, about -1.02.
            double x = u * 1.12, y = v * 1.12 + 0.14;
            // Implicit heart curve: f is negative inside and positive outside. The base of the
            // power is negative inside, which std::pow accepts only because the exponent is a
            // whole number; a fractional one would give NaN.
            double f = std::pow(x * x + y * y - 1, 3) - x * x * y * y * y;
            if (f > 0) return -1;
            // The highlight is tested before the outline, so it keeps its colour even where the
            // two meet.
            if (InRotEllipse(u, v, -0.48, 0.4, 0.17, 0.1, 0.6)) return Y;
            if (outline) {
                // cells near the outline: probe a cell away
                for (double du : {-cell, cell})
                    for (double dv : {-cell, cell}) {
                        double xx = (u + du) * 1.12, yy = (v + dv) * 1.12 + 0.14;
                        // If one of the four diagonal neighbours falls outside the curve, this
                        // point is on the rim and takes the other of the two colours R and P. The
                        // formula repeats the one above and has to change together with it.
                        if (std::pow(xx * xx + yy * yy - 1, 3) - xx * xx * yy * yy * yy > 0) return main == R ? P : R;
                    }
            }
            return main;
        },
        Depth(s) + 1, 0.6);
}

Voxels BuildStar(double s, Rng& rng) {
    bool face = Chance(rng, 0.4);
    int main = Pick(rng, {Y, Y, O, R});
    // Keeps the rim distinct from the fill: Y gets an O rim, O and R get a Y rim.
    int edge = main == Y ? O : Y;
    // The centre sits 0.08 low to balance the star vertically: its top tip is at 0.92 and its
    // lower tips at -0.08 - cos(36 degrees), about -0.89.
    auto poly = StarPolygon(0, -0.08, 1.0, 0.42, 5);
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            if (!InPolygon(u, v, poly)) return -1;
            if (face) {
                if (InEllipse(u, v, -0.17, 0.02, 0.07, 0.12) || InEllipse(u, v, 0.17, 0.02, 0.07, 0.12)) return K;
                double r = Hyp(u, v + 0.05);
                // The smile is the lower part of a ring around (0, -0.05). Its width follows cell
                // at 1.1 cells, so the stroke does not slip between sample points when the picture
                // is coarse.
                if (v < -0.12 && r > 0.2 && r < 0.2 + cell * 1.1 && std::abs(u) < 0.2) return K;
            }
            return OutlineDistance(u, v, poly) < cell * 0.9 ? edge : main;
        },
        Depth(s) + 1, 0.7);
}

Voxels BuildSmiley(double s, Rng& rng) {
    bool cheeks = Chance(rng, 0.6);
    bool wink = Chance(rng, 0.3);
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            double r = Hyp(u, v);
            if (r > 1.0) return -1;
            // The rim is 0.9 of a cell wide, so it stays about one voxel thick whatever the size.
            if (r > 1.0 - cell * 0.9) return O;
            if (InEllipse(u, v, -0.33, 0.3, 0.12, 0.2)) return K;
            // A wink swaps the right eye's ellipse for a flat bar at v = 0.27, 1.2 cells high in
            // total, enough to catch a row of samples.
            if (wink ? (std::abs(v - 0.27) < cell * 0.6 && std::abs(u - 0.33) < 0.14) : InEllipse(u, v, 0.33, 0.3, 0.12, 0.2))
                return K;
            double m = Hyp(u, v - 0.05);
            // The mouth is the part of a ring around (0, 0.05) that lies below v = -0.12. It is at
            // least 0.12 thick and widens when cells are coarse: cell 0.05 keeps 0.12, cell 0.2
            // gives 0.22.
            if (v < -0.12 && m > 0.5 && m < 0.5 + std::max(cell * 1.1, 0.12)) return K;
            if (cheeks && (InCircle(u, v, -0.6, -0.18, 0.13) || InCircle(u, v, 0.6, -0.18, 0.13))) return R;
            return Y;
        },
        Depth(s) + 1, 0.6);
}

Voxels BuildFish(double s, Rng& rng) {
    static const int bodies[3][2] = {{R, Y}, {B, Y}, {Y, O}};
    // The same index picks the colour pair and later the fin colour. The upper bound is the last
    // row of bodies, so a new row needs it raised.
    int kind = UniformInt(rng, 0, 2);
    int body = bodies[kind][0], stripe = bodies[kind][1];
    std::vector<P2> tail = {{0.48, 0.0}, {1.0, 0.48}, {0.9, 0.0}, {1.0, -0.48}};
    std::vector<P2> fin = {{-0.25, 0.3}, {0.3, 0.3}, {0.05, 0.62}};
    return Flat(
        s, 1.0, 0.65,
        [&](double u, double v, double cell) {
            // The body is decided before tail and fin, which both reach under it: the tail starts
            // at u = 0.48 while the body ends at 0.57. That overlap joins the parts without a gap.
            bool inBody = InEllipse(u, v, -0.05, 0, 0.62, 0.42);
            if (!inBody) {
                // Tail and fin are O on the yellow fish, K on the red one (kind 0) and plain body
                // colour on the blue one.
                if (InPolygon(u, v, tail) || InPolygon(u, v, fin)) return body == Y ? O : (kind == 0 ? K : body);
                return -1;
            }
            // The pupil grows with cell so that it still catches a sample on a coarse grid. It
            // must precede the white ring of radius 0.14, which would otherwise cover it.
            if (InCircle(u, v, -0.4, 0.1, 0.06 + cell * 0.3)) return K;
            if (InCircle(u, v, -0.4, 0.1, 0.14)) return W;
            if (std::abs(u + 0.15) < std::max(0.07, cell * 0.6) || std::abs(u - 0.22) < std::max(0.06, cell * 0.55))
                return stripe;
            return body;
        },
        Depth(s) + 1, 0.5);
}

Voxels BuildCatFace(double s, Rng& rng) {
    static const int furs[3] = {O, Y, K};
    int fur = furs[UniformInt(rng, 0, 2)];
    // Black fur needs light details, so both the eyes here and the mouth and whisker lines below
    // turn Y for it.
    int eye = fur == K ? Y : G;
    std::vector<P2> earL = {{-0.8, 0.2}, {-0.2, 0.5}, {-0.74, 0.98}};
    std::vector<P2> earR = {{0.8, 0.2}, {0.2, 0.5}, {0.74, 0.98}};
    std::vector<P2> inL = {{-0.66, 0.35}, {-0.36, 0.5}, {-0.66, 0.8}};
    std::vector<P2> inR = {{0.66, 0.35}, {0.36, 0.5}, {0.66, 0.8}};
    std::vector<P2> nose = {{-0.1, -0.12}, {0.1, -0.12}, {0, -0.24}};
    int line = fur == K ? Y : K;
    return Flat(
        s, 0.85, 1.0,
        [&](double u, double v, double cell) {
            bool head = InEllipse(u, v, 0, -0.1, 0.82, 0.68);
            if (!head) {
                // The inner ears lie wholly within the outer ears, so they have to be tested first
                // or they would come out in fur colour. Both are reached only outside the head
                // ellipse, which hides the ear roots.
                if (InPolygon(u, v, inL) || InPolygon(u, v, inR)) return R;
                if (InPolygon(u, v, earL) || InPolygon(u, v, earR)) return fur;
                return -1;
            }
            // Running sx over -1 and 1 mirrors one set of coordinates, which keeps the two sides
            // symmetrical.
            for (double sx : {-1.0, 1.0}) {
                if (InEllipse(u, v, sx * 0.32, 0.08, 0.15, 0.2)) {
                    // The slit pupil is a vertical strip clipped by the eye ellipse. Its half
                    // width never drops below 0.55 of a cell, so at least one column of samples
                    // falls in it.
                    if (std::abs(u - sx * 0.32) < std::max(0.04, cell * 0.55)) return K;
                    return eye;
                }
            }
            if (InPolygon(u, v, nose)) return R;
            // Half the stroke width for mouth and whiskers. Fine grids use 0.025; on coarse ones
            // the stroke is 0.9 of a cell wide, for example t = 0.045 at cell 0.1.
            double t = std::max(0.025, cell * 0.45);
            if (SegmentDistance(u, v, {0, -0.24}, {0, -0.36}) < t) return line;
            if (SegmentDistance(u, v, {0, -0.36}, {-0.16, -0.44}) < t || SegmentDistance(u, v, {0, -0.36}, {0.16, -0.44}) < t)
                return line;
            for (double sx : {-1.0, 1.0}) {
                // Whiskers are drawn only on the head, because points outside it have already
                // returned.
                if (SegmentDistance(u, v, {sx * 0.3, -0.28}, {sx * 0.78, -0.16}) < t) return line;
                if (SegmentDistance(u, v, {sx * 0.3, -0.36}, {sx * 0.76, -0.42}) < t) return line;
            }
            return fur;
        },
        Depth(s) + 1, 0.5);
}

// Takes an Rng only to match the signature of the other builders. Nothing is drawn from it, so the
// shape depends on s alone.
Voxels BuildBolt(double s, Rng&) {
    // Corners run in order around the outline, and the two pairs at v = -0.08 and v = 0.16 form
    // the steps of the zigzag. The polygon spans -0.5 to 0.5 in u and -1 to 1 in v, close to the
    // 0.55 and 1.0 passed to Flat.
    std::vector<P2> poly = {{0.25, 1.0}, {-0.5, -0.08}, {-0.04, -0.08}, {-0.28, -1.0}, {0.5, 0.16}, {0.05, 0.16}};
    return Flat(
        s, 0.55, 1.0,
        [&](double u, double v, double cell) {
            if (!InPolygon(u, v, poly)) return -1;
            return OutlineDistance(u, v, poly) < cell * 0.8 ? O : Y;
        },
        Depth(s) + 1, 0.7);
}

Voxels BuildMoon(double s, Rng& rng) {
    bool star = Chance(rng, 0.7);
    auto st = StarPolygon(0.62, 0.5, 0.26, 0.11, 5);
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            // The star has to come before the crescent test: its centre (0.62, 0.5) lies about
            // 0.45 from (0.3, 0.18), inside the circle of radius 0.78 that is cut away, so it
            // would be erased there.
            if (star && InPolygon(u, v, st)) return O;
            // The crescent is one disc minus another. The origin is in the first but only 0.35
            // from the second's centre, so it is empty; (-0.8, 0) is in the first and about 1.11
            // from the second's centre, so it stays.
            if (!InCircle(u, v, -0.15, 0, 0.95) || InCircle(u, v, 0.3, 0.18, 0.78)) return -1;
            if (SegmentDistance(u, v, {-0.68, 0.12}, {-0.5, 0.12}) < std::max(0.035, cell * 0.5)) return K;  // closed eye
            return Y;
        },
        Depth(s) + 1, 0.6);
}

Voxels BuildFlower(double s, Rng& rng) {
    int petal = Pick(rng, {R, P, W, B, O});
    int petals = UniformInt(rng, 5, 7);
    double turn = Uniform(rng, 0, kPi);
    return Flat(
        s, 0.8, 1.05,
        [&](double u, double v, double cell) {
            double cu = 0, cv = 0.32;
            if (InCircle(u, v, cu, cv, 0.2)) return Y;
            for (int i = 0; i < petals; ++i) {
                double a = turn + i * 2 * kPi / petals;
                // The angle a both places the petal and tilts it, so its long axis points away
                // from the centre. Its inner end is at 0.38 - 0.27 = 0.11, under the centre disc
                // of radius 0.2, which keeps the petals attached.
                if (InRotEllipse(u, v, cu + 0.38 * std::cos(a), cv + 0.38 * std::sin(a), 0.27, 0.17, a)) return petal;
            }
            // The stem is tested after the petals and so passes behind them. It runs up to v =
            // 0.2, into the centre disc that ends at 0.12.
            if (std::abs(u) < std::max(0.05, cell * 0.55) && v < 0.2 && v > -1.0) return G;
            // The opposite tilts make both leaves rise outwards. Their inner ends come to about u
            // = -0.04 and 0.04, inside the stem's half width of at least 0.05, so they touch it.
            if (InRotEllipse(u, v, -0.26, -0.5, 0.25, 0.09, -0.5) || InRotEllipse(u, v, 0.26, -0.3, 0.25, 0.09, 0.5)) return G;
            return -1;
        },
        Depth(s), 0.5);
}

Voxels BuildApple(double s, Rng& rng) {
    bool green = Chance(rng, 0.3);
    return Flat(
        s, 0.9, 1.0,
        [&](double u, double v, double cell) {
            double t = std::max(0.05, cell * 0.55);
            // The stem starts in the dent that is cut from the body further down, so it must be
            // tested before that cut.
            if (SegmentDistance(u, v, {0.02, 0.55}, {0.1, 0.95}) < t) return K;
            if (InRotEllipse(u, v, 0.35, 0.82, 0.24, 0.1, 0.45)) return G;
            // Two discs make the shoulders, the ellipse fills the lower middle, and the small
            // circle at (0, 0.72) takes a dent out of the top. The subtraction applies to the
            // whole union because of the outer brackets.
            bool body = (InCircle(u, v, -0.3, -0.02, 0.58) || InCircle(u, v, 0.3, -0.02, 0.58) ||
                         InEllipse(u, v, 0, -0.25, 0.7, 0.65)) &&
                        !InCircle(u, v, 0, 0.72, 0.2);
            if (!body) return -1;
            if (InRotEllipse(u, v, -0.45, 0.22, 0.14, 0.08, 0.9)) return Y;
            return green ? G : R;
        },
        Depth(s) + 1, 0.6);
}

Voxels BuildButterfly(double s, Rng& rng) {
    int wing = Pick(rng, {O, B, P, R});
    // A blue wing gets white spots; the other wing colours get yellow ones.
    int spot = wing == O ? Y : (wing == B ? W : Y);
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            double t = std::max(0.035, cell * 0.5);
            if (std::abs(u) < std::max(0.08, cell * 0.6) && v > -0.65 && v < 0.5) return K;
            for (double sx : {-1.0, 1.0}) {
                if (SegmentDistance(u, v, {0, 0.45}, {sx * 0.3, 0.9}) < t || InCircle(u, v, sx * 0.3, 0.9, 0.06)) return K;
                // Mirroring a tilted ellipse needs both the centre's u and the angle negated,
                // hence sx on each. The lower wing tilts the other way.
                bool up = InRotEllipse(u, v, sx * 0.5, 0.28, 0.46, 0.36, sx * 0.5);
                bool low = InRotEllipse(u, v, sx * 0.36, -0.42, 0.32, 0.26, -sx * 0.6);
                // Outside this side's wings the loop must still try the other side; only when both
                // sides miss is the point empty.
                if (!up && !low) continue;
                if (InCircle(u, v, sx * 0.55, 0.35, 0.14) || InCircle(u, v, sx * 0.38, -0.45, 0.1)) return spot;
                // The rim is what remains of the wing after shrinking both radii by one cell: with
                // cell 0.06 the inner ellipse is 0.40 by 0.30.
                bool edgeUp = up && !InRotEllipse(u, v, sx * 0.5, 0.28, 0.46 - cell, 0.36 - cell, sx * 0.5);
                // Excluding the upper wing lets it lie on top: where the wings overlap, no rim of
                // the lower one shows through.
                bool edgeLow = low && !up && !InRotEllipse(u, v, sx * 0.36, -0.42, 0.32 - cell, 0.26 - cell, -sx * 0.6);
                return (edgeUp || edgeLow) ? K : wing;
            }
            return -1;
        },
        Depth(s), 0.5);
}

Voxels BuildNote(double s, Rng& rng) {
    int col = Pick(rng, {P, B, K, R});
    // The beam is a slanted bar 0.2 thick whose left and right ends sit on the stems at u = -0.18
    // and 0.72. Moving a stem means moving these corners too.
    std::vector<P2> beam = {{-0.18, 0.78}, {0.72, 0.98}, {0.72, 0.78}, {-0.18, 0.58}};
    return Flat(
        s, 0.85, 1.0,
        [&](double u, double v, double cell) {
            double t = std::max(0.06, cell * 0.55);
            if (InRotEllipse(u, v, -0.42, -0.62, 0.27, 0.19, 0.4) || InRotEllipse(u, v, 0.48, -0.42, 0.27, 0.19, 0.4)) return col;
            // Each stem stands 0.24 to the right of its note head's centre, here -0.18 against
            // -0.42. The head reaches about that far, so the parts join.
            if (std::abs(u + 0.18) < t && v > -0.62 && v < 0.78) return col;
            if (std::abs(u - 0.72) < t && v > -0.42 && v < 0.98) return col;
            if (InPolygon(u, v, beam)) return col;
            return -1;
        },
        Depth(s), 0.5);
}

Voxels BuildUmbrella(double s, Rng& rng) {
    // Two different colours are needed because neighbouring panels alternate between them.
    auto cols = PickDistinct(rng, {R, B, Y, G, P, W}, 2);
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            double t = std::max(0.045, cell * 0.55);
            if (std::abs(u) < t && v < 0.1 && v > -0.78) return K;
            // The hook is the lower half of a ring with radius 0.17 around (0.17, -0.78). Its left
            // side is at u = 0, right where the shaft ends.
            double hr = Hyp(u - 0.17, v + 0.78);
            if (v < -0.78 && std::abs(hr - 0.17) < t) return K;
            if (std::abs(u) < t && v > 0.7 && v < 0.92) return K;
            // Cuts the ellipse to its upper half. This also keeps v - 0.05 at zero or above, which
            // the panel number below relies on.
            if (v < 0.05 || !InEllipse(u, v, 0, 0.05, 1.0, 0.72)) return -1;
            // Three small ellipses bite into the lower edge to give the canopy its scallops.
            for (double cx : {-0.67, 0.0, 0.67})
                if (InEllipse(u, v, cx, 0.0, 0.34, 0.17)) return -1;
            // Splits the half turn into six panels by angle. Straight up is 0.5 * 6 = 3, so it
            // takes cols[1]. The angle is between 0 and kPi here, so k is not negative and the
            // index k % 2 is valid.
            int k = static_cast<int>(std::floor((std::atan2(v - 0.05, u) / kPi) * 6));
            return cols[static_cast<size_t>(k % 2)];
        },
        Depth(s), 0.5);
}

Voxels BuildKey(double s, Rng& rng) {
    int col = Pick(rng, {Y, Y, O});
    return Flat(
        s, 1.0, 0.55,
        [&](double u, double v, double cell) {
            double r = Hyp(u + 0.58, v);
            double t = std::max(0.1, cell * 0.6);
            // The bow is a ring with outer radius 0.38 whose wall is at least 0.16 or 1.2 cells
            // thick. Its right edge is at u = -0.20 and the shaft begins at -0.22, so they overlap
            // slightly.
            if (r < 0.38 && r > 0.38 - std::max(0.16, cell * 1.2)) return col;
            if (r <= 0.38 - std::max(0.16, cell * 1.2)) return -1;
            if (u > -0.22 && u < 0.98 && std::abs(v) < t) return col;
            // Two teeth hang from the shaft. They begin at v = 0, inside it, rather than at its
            // lower edge, so they stay attached for any t.
            if ((std::abs(u - 0.62) < t * 0.8 || std::abs(u - 0.88) < t * 0.8) && v < 0 && v > -0.38) return col;
            return -1;
        },
        Depth(s), 0.5);
}

Voxels BuildCrown(double s, Rng& rng) {
    int jewel = Pick(rng, {R, B, G, P});
    std::vector<P2> spikes = {{-0.95, -0.2}, {-0.95, 0.62}, {-0.72, 0.05}, {-0.48, 0.45}, {-0.24, 0.05}, {0.0, 0.78},
                              {0.24, 0.05},  {0.48, 0.45},  {0.72, 0.05},  {0.95, 0.62},  {0.95, -0.2}};
    return Flat(
        s, 1.0, 0.8,
        [&](double u, double v, double cell) {
            // These five tips repeat corners of spikes and must be moved with them. The pearls
            // come first because they stick out beyond the polygon, where the next test returns
            // empty.
            for (const P2& tip : {P2{-0.95, 0.62}, P2{-0.48, 0.45}, P2{0, 0.78}, P2{0.48, 0.45}, P2{0.95, 0.62}})
                if (InCircle(u, v, tip.x, tip.y, std::max(0.1, cell * 0.8))) return W;
            bool band = InRect(u, v, -0.95, -0.65, 0.95, -0.2);
            if (!band && !InPolygon(u, v, spikes)) return -1;
            if (band && (InCircle(u, v, -0.5, -0.42, 0.12) || InCircle(u, v, 0.5, -0.42, 0.12))) return jewel;
            // The middle jewel is B when the side jewels are R, and R otherwise, so it always
            // differs from them.
            if (band && InCircle(u, v, 0, -0.42, 0.14)) return jewel == R ? B : R;
            // Trims the band's upper and lower edge by 0.9 of a cell. It follows the jewels so
            // that the trim cannot cut into them.
            if (band && (v < -0.65 + cell * 0.9 || v > -0.2 - cell * 0.9)) return O;
            return Y;
        },
        Depth(s), 0.5);
}

Voxels BuildAnchor(double s, Rng& rng) {
    int col = Pick(rng, {B, K, R});
    return Flat(
        s, 0.85, 1.0,
        [&](double u, double v, double cell) {
            double t = std::max(0.08, cell * 0.6);
            double ring = Hyp(u, v - 0.78);
            if (ring < 0.2 && ring > 0.2 - std::max(0.09, cell * 1.05)) return col;
            // Empties the hole of the ring before the shaft is tested. The shaft's upper end at
            // 0.6 reaches just past the ring's lower edge at 0.58.
            if (ring <= 0.2) return -1;
            if (std::abs(u) < t && v > -0.85 && v < 0.6) return col;
            if (std::abs(v - 0.42) < t * 0.8 && std::abs(u) < 0.45) return col;
            double a = Hyp(u, v + 0.22);
            // The arms are the lower half of a ring around (0, -0.22). The inner edge is lowest at
            // -0.84, and the shaft runs to -0.85, so the two meet.
            if (v < -0.22 && a > 0.62 && a < 0.62 + std::max(0.12, cell * 1.1)) return col;
            std::vector<P2> fl = {{-0.8, -0.22}, {-0.62, -0.22}, {-0.8, 0.02}};
            std::vector<P2> fr = {{0.8, -0.22}, {0.62, -0.22}, {0.8, 0.02}};
            if (InPolygon(u, v, fl) || InPolygon(u, v, fr)) return col;
            return -1;
        },
        Depth(s), 0.5);
}

Voxels BuildSun(double s, Rng& rng) {
    bool face = Chance(rng, 0.5);
    int rays = Pick(rng, {8, 10, 12});
    return Flat(
        s, 1.0, 1.0,
        [&](double u, double v, double cell) {
            double r = Hyp(u, v);
            if (r <= 0.58) {
                if (face) {
                    if (InCircle(u, v, -0.2, 0.15, 0.07 + cell * 0.2) || InCircle(u, v, 0.2, 0.15, 0.07 + cell * 0.2)) return K;
                    double m = Hyp(u, v - 0.02);
                    if (v < -0.08 && m > 0.28 && m < 0.28 + std::max(cell, 0.08)) return K;
                }
                return Y;
            }
            if (r > 1.0) return -1;
            // Measures the angle in rays instead of radians, which puts ray axes on whole numbers.
            // With 8 rays, 45 degrees becomes 1.
            double a = std::atan2(v, u) * rays / (2 * kPi);
            double f = std::abs(a - std::round(a));  // 0 on a ray's axis
            // The ray narrows towards its tip: the allowed f is 0.32 at r = 0.62, 0.16 at r = 0.81
            // and 0 at r = 1.
            return f < 0.32 * (1.0 - (r - 0.62) / 0.38) ? O : -1;
        },
        Depth(s), 0.6);
}

Voxels BuildMelon(double s, Rng& rng) {
    (void)rng;
    return Flat(
        s, 1.0, 0.62,
        [&](double u, double v, double cell) {
            // The slice is a disc of radius 1 around (0, 0.5), cut off flat just above its centre.
            // Rind and seeds are measured from that same centre.
            double r = Hyp(u, v - 0.5);
            if (v > 0.55 || r > 1.0) return -1;
            if (r > 1.0 - std::max(0.1, cell)) return G;
            // The light layer ends at twice the rind's minimum of one cell, so a coarse grid still
            // shows both: cell 0.2 gives rind down to 0.8 and the light layer down to 0.6.
            if (r > 1.0 - std::max(0.18, cell * 2)) return Y;
            for (int i = 0; i < 7; ++i) {
                // Fans the seven seeds out around straight down, which is i = 3, in steps of 0.32
                // radians. Odd ones sit nearer the centre, and each seed's long axis points away
                // from it.
                double a = -kPi / 2 + (i - 3) * 0.32;
                double rr = (i % 2) ? 0.42 : 0.62;
                if (InRotEllipse(u, v, rr * std::cos(a), 0.5 + rr * std::sin(a), 0.06 + cell * 0.2, 0.035 + cell * 0.2, a))
                    return K;
            }
            return R;
        },
        Depth(s), 0.5);
}

Voxels BuildGhost(double s, Rng& rng) {
    int col = Pick(rng, {W, W, P});
    return Flat(
        s, 0.8, 1.0,
        [&](double u, double v, double cell) {
            bool body = InCircle(u, v, 0, 0.25, 0.72) || (InRect(u, v, -0.72, -0.75, 0.72, 0.25));
            if (!body) return -1;
            if (v < -0.55) {
                // Repeats one arch every 0.48, giving three across the body's width of 1.44. At u
                // = 0 the remainder is 0.24 and k is 0, the middle of an arch. The added 10
                // periods keep the dividend positive, since std::fmod keeps its sign.
                double k = std::fmod(u + 0.72 + 10 * 0.48, 0.48) - 0.24;
                // The circle's centre is below the hem. At v = -0.75 each arch is 0.24 wide to
                // either side, exactly half a period, so the cloth between arches runs down to
                // points.
                if (Hyp(k, v + 0.85) < 0.26) return -1;
            }
            if (InEllipse(u, v, -0.25, 0.3, 0.11, 0.17) || InEllipse(u, v, 0.25, 0.3, 0.11, 0.17)) return K;
            if (InEllipse(u, v, 0, -0.05, 0.12, 0.1 + cell * 0.3)) return K;
            return col;
        },
        Depth(s) + 1, 0.6);
}

Voxels BuildOwl(double s, Rng& rng) {
    int body = Pick(rng, {O, P, B});
    std::vector<P2> tuftL = {{-0.62, 0.55}, {-0.25, 0.75}, {-0.7, 1.0}};
    std::vector<P2> tuftR = {{0.62, 0.55}, {0.25, 0.75}, {0.7, 1.0}};
    std::vector<P2> beak = {{-0.1, 0.22}, {0.1, 0.22}, {0, 0.02}};
    return Flat(
        s, 0.8, 1.0,
        [&](double u, double v, double cell) {
            if (InPolygon(u, v, tuftL) || InPolygon(u, v, tuftR)) return body;
            // Feet and ear tufts reach outside the body ellipse and must be handled before the
            // test that returns empty there. The feet go down to -1.0, the body only to -0.93.
            if (v < -0.88 && v > -1.0 && (std::abs(u - 0.22) < 0.12 || std::abs(u + 0.22) < 0.12)) return Y;
            if (!InEllipse(u, v, 0, -0.05, 0.72, 0.88)) return -1;
            for (double sx : {-1.0, 1.0}) {
                double d = Hyp(u - sx * 0.3, v - 0.35);
                if (d < 0.11 + cell * 0.2) return K;
                if (d < 0.27) return Y;
                // Pupil, iris and outer ring are nested by distance from the eye's centre, so the
                // limits must be tested from small to large.
                if (d < 0.27 + std::max(0.05, cell * 0.8)) return O;
            }
            if (InPolygon(u, v, beak)) return Y;
            if (InEllipse(u, v, 0, -0.4, 0.45, 0.45)) {
                // Draws feather rows every 0.22. The 10 keeps the dividend positive for negative
                // v: v = -0.5 leaves 0.04, a body-coloured row, while v = -0.4 leaves 0.14, which
                // is Y on a fine grid.
                double row = std::fmod(v + 10, 0.22);
                return row < std::max(0.06, cell) && std::abs(u) < 0.35 ? body : Y;
            }
            return body;
        },
        Depth(s) + 1, 0.5);
}

// Bitmaps with # for filled cells. Rows within one glyph have equal length, but glyphs differ in
// width and height, from 7 to 9. The table is built on the first call and lives until the program
// ends, so the reference may be kept.
const std::vector<std::vector<std::string>>& Hanzi() {
    static const std::vector<std::vector<std::string>> chars = {
        {"....#....", "....#....", "#########", "#...#...#", "#...#...#", "#########", "....#....", "....#....", "....#...."},
        {"....#....", "....#....", "#...#...#", "#...#...#", "#...#...#", "#...#...#", "#########"},
        {"#########", "#...#...#", "#...#...#", "#########", "#...#...#", "#...#...#", "#########"},
        {"#######", "#.....#", "#.....#", "#######", "#.....#", "#.....#", "#######"},
        {"#########", "....#....", "....#....", ".#######.", "....#....", "....#....", "#########"},
        {"....#....", "....#....", "#########", "....#....", "...#.#...", "..#...#..", ".#.....#.", "#.......#"},
        {"....#....", ".#..#..#.", "#...#...#", "....#....", "...#.#...", "..#...#..", ".#.....#.", "#.......#"},
        {"....#....", "....#....", "#########", "...###...", "..#.#.#..", ".#..#..#.", "#...#...#", "....#...."},
        {"....#....", "....#....", "....#....", "...#.#...", "..#...#..", ".#.....#.", "#.......#"},
    };
    return chars;
}

Voxels BuildHanzi(double s, Rng& rng) {
    const auto& all = Hanzi();
    const auto& g = all[fx::draw::Index(rng, all.size())];
    bool gold = Chance(rng, 0.5);
    Voxels v = GlyphBlock(g, s, gold ? Y : R, gold ? R : Y);
    if (s >= 2) {
        // bolder strokes, so that diagonal strokes stay joined face to face
        Voxels bold = v;
        // Reads from v and writes to bold, so an added cell is not itself widened again. Diagonal
        // cells (0,0) and (1,1) gain (1,0) and (2,1), and now (1,0) shares a face with (1,1).
        for (const Voxel& c : v.sorted())
            if (!v.has(c.p.x + 1, c.p.y, c.p.z)) bold.set(c.p.x + 1, c.p.y, c.p.z, c.color);
        // Widening went only towards +x and shifted the middle, so the shape is centred again.
        bold.centre();
        return bold;
    }
    return v;
}

Voxels BuildLetter(double s, Rng& rng) {
    char ch = static_cast<char>('A' + UniformInt(rng, 0, 25));
    auto cols = PickDistinct(rng, {R, O, Y, G, B, P}, 2);
    // The second colour is either the other distinct pick or W, which is not in the list, so it
    // differs from cols[0] in both cases.
    return GlyphBlock(Glyph(ch), s, cols[0], Chance(rng, 0.5) ? cols[1] : W);
}

Voxels BuildDigit(double s, Rng& rng) {
    char ch = static_cast<char>('0' + UniformInt(rng, 0, 9));
    auto cols = PickDistinct(rng, {R, O, Y, G, B, P}, 2);
    return GlyphBlock(Glyph(ch), s, cols[0], Chance(rng, 0.5) ? cols[1] : W);
}

}  // namespace

// Each row ties a name to its builder. MakeFamilySheet adds a family's index to the seed, so a row
// inserted in the middle moves the families after it and changes their samples there; appending
// leaves earlier ones alone.
void AddPictureFamilies(std::vector<Family>& out) {
    out.push_back({"heart", true, 8, 40, BuildHeart});
    out.push_back({"star", true, 6, 40, BuildStar});
    out.push_back({"smiley", true, 8, 40, BuildSmiley});
    out.push_back({"fish", true, 9, 48, BuildFish});
    out.push_back({"cat", true, 12, 44, BuildCatFace});
    out.push_back({"bolt", true, 6, 46, BuildBolt});
    out.push_back({"moon", true, 8, 42, BuildMoon});
    out.push_back({"flower", true, 12, 44, BuildFlower});
    out.push_back({"apple", true, 8, 42, BuildApple});
    out.push_back({"butterfly", true, 12, 46, BuildButterfly});
    out.push_back({"note", true, 10, 44, BuildNote});
    out.push_back({"umbrella", true, 12, 44, BuildUmbrella});
    out.push_back({"key", true, 10, 52, BuildKey});
    out.push_back({"crown", true, 10, 46, BuildCrown});
    out.push_back({"anchor", true, 12, 46, BuildAnchor});
    out.push_back({"sun", true, 10, 42, BuildSun});
    out.push_back({"melon", true, 10, 50, BuildMelon});
    out.push_back({"ghost", true, 12, 42, BuildGhost});
    out.push_back({"owl", true, 12, 42, BuildOwl});
    out.push_back({"hanzi", true, 1, 5.99, BuildHanzi});
    out.push_back({"letter", true, 1, 5.99, BuildLetter});
    out.push_back({"digit", true, 1, 5.99, BuildDigit});
}

}  // namespace levels
