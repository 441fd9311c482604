#pragma once
#include <chrono>
#include <cstdint>
#include <random>

namespace fx {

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
