#pragma once
#include <cstdint>
#include <random>

namespace fx {

// The one shared random generator of the game (seedable with --seed).
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }
    uint32_t next() { return static_cast<uint32_t>(rng_()); }
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }  // [0, 1)
    float range(float a, float b) { return a + (b - a) * value(); }
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
    }
    std::mt19937_64& engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

}  // namespace fx
