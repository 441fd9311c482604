#pragma once
// Helpers shared by the files that define shape families.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Shapes.h"

namespace levels {

constexpr int R = Red, O = Orange, Y = Yellow, G = Green, B = Blue, P = Purple, W = White, K = Dark;
constexpr double kPi = 3.14159265358979323846;

inline double Sq(double a) { return a * a; }
// k mod n in 0..n-1, for a negative k too: an index into a colour table. Solids sample a little
// beyond -1 on some sizes, so bands counted from the bottom start at -1 there.
inline int Wrap(int k, int n) { return ((k % n) + n) % n; }
// std::hypot guards against overflow we never meet here, and costs much more.
inline double Hyp(double a, double b) { return std::sqrt(a * a + b * b); }

struct P2 {
    double x = 0, y = 0;
};

inline bool InEllipse(double u, double v, double cu, double cv, double ru, double rv) {
    return Sq((u - cu) / ru) + Sq((v - cv) / rv) <= 1.0;
}
inline bool InCircle(double u, double v, double cu, double cv, double r) { return Sq(u - cu) + Sq(v - cv) <= r * r; }
inline bool InRect(double u, double v, double u0, double v0, double u1, double v1) {
    return u >= u0 && u <= u1 && v >= v0 && v <= v1;
}
bool InPolygon(double u, double v, const std::vector<P2>& poly);
double SegmentDistance(double u, double v, P2 a, P2 b);
// Distance from (u, v) to the polygon's outline.
double OutlineDistance(double u, double v, const std::vector<P2>& poly);

int Pick(Rng& rng, std::initializer_list<int> options);
double Uniform(Rng& rng, double lo, double hi);
int UniformInt(Rng& rng, int lo, int hi);
bool Chance(Rng& rng, double p);
// Distinct colours drawn from `options`.
std::vector<int> PickDistinct(Rng& rng, std::vector<int> options, int count);

// Unit vectors spread over a sphere (for spots on caps, apples, sprinkles).
std::vector<V3> SpreadPoints(Rng& rng, int count);

// A glyph picture ('#' filled) as a solid of depth `depth`, `k` cells per pixel, colours by layer
// (front layer `front`, others `side`).
Voxels GlyphBlock(const std::vector<std::string>& rows, double s, int front, int side);

// Registration of the three groups of families.
void AddGeometricFamilies(std::vector<Family>& out);
void AddPictureFamilies(std::vector<Family>& out);
void AddObjectFamilies(std::vector<Family>& out);

}  // namespace levels
