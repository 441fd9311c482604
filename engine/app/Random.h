#pragma once
#include <chrono>
#include <cstdint>
#include <random>

namespace fx {

// Draws over a 64-bit generator with our own arithmetic. The standard library's distributions
// are left to each library (libstdc++, libc++ and so the web build draw differently from the
// same seed); these give the same numbers everywhere. They match what libstdc++ 12 draws from a
// 64-bit generator, so the levels and games made before keep their numbers.
namespace draw {

// The high and low halves of a * b.
inline void Mul64(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
    const uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    lo = (mid << 32) | (ll & 0xffffffffu);
    hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}

// Uniform in [0, n) for n >= 1: multiply and shift, redrawing the few low products that would
// favour some results (Lemire's rejection).
template <class G>
uint64_t Below(G& g, uint64_t n) {
    static_assert(G::min() == 0 && G::max() == UINT64_MAX, "a 64-bit generator");
    uint64_t hi = 0, lo = 0;
    Mul64(g(), n, hi, lo);
    if (lo < n) {
        const uint64_t threshold = (0 - n) % n;
        while (lo < threshold) Mul64(g(), n, hi, lo);
    }
    return hi;
}

// Uniform in [lo, hi], both inclusive.
template <class G>
uint64_t Between(G& g, uint64_t lo, uint64_t hi) {
    const uint64_t span = hi - lo;
    if (span == UINT64_MAX) return g();
    return lo + Below(g, span + 1);
}

// [lo, hi]; a span of one still takes a draw, as the levels' generator always did.
template <class G>
int Int(G& g, int lo, int hi) {
    if (hi < lo) return lo;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(Below(g, static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1)));
}

template <class G>
size_t Index(G& g, size_t count) {  // [0, count), count >= 1
    return static_cast<size_t>(Below(g, static_cast<uint64_t>(count)));
}

// [0, 1): one draw scaled by 2^-64, the rare draw that rounds up to 1 taken just below it.
template <class G>
double Unit(G& g) {
    const double u = static_cast<double>(g()) * 0x1p-64;
    return u < 1.0 ? u : 0x1.fffffffffffffp-1;
}
template <class G>
float UnitF(G& g) {
    const float u = static_cast<float>(g()) * 0x1p-64f;
    return u < 1.0f ? u : 0x1.fffffep-1f;
}
template <class G>
double Real(G& g, double a, double b) {
    return Unit(g) * (b - a) + a;
}

}  // namespace draw

// The one shared random generator of the game (seedable with --seed).
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }
    // A seed from the system's entropy source, for a run not given one: every install then
    // draws its own groups and melodies. Falls back to the clock where no source answers. 63 bits,
    // so that the command line can take it back.
    static uint64_t EntropySeed() {
        uint64_t s = 0;
        try {
            std::random_device rd;
            s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
        } catch (...) {
            s = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ull;
        }
        return s >> 1;
    }
    uint32_t next() { return static_cast<uint32_t>(rng_()); }
    float value() { return draw::UnitF(rng_); }  // [0, 1)
    float range(float a, float b) { return a + (b - a) * value(); }
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return draw::Int(rng_, minInclusive, maxExclusive - 1);
    }
    std::mt19937_64& engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

}  // namespace fx
