#pragma once
// Gives positions arrow directions such that the whole set can be cleared. Touches no engine
// object so that it can run on a worker thread.
#include <glm/vec3.hpp>
#include <cstdint>
#include <functional>
#include <random>

#include "engine/app/Random.h"
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct PKey {
    float x = 0, y = 0, z = 0;
    PKey() = default;
    PKey(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit PKey(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 ToV3() const { return {x, y, z}; }
    bool operator==(const PKey& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const PKey& o) const { return !(*this == o); }
    std::string ToString() const;
    int32_t GetHashCode() const;
};

struct PKeyHash {
    size_t operator()(const PKey& k) const { return static_cast<uint32_t>(k.GetHashCode()); }
};

using PKeySet = std::unordered_set<PKey, PKeyHash>;
using Assignment = std::unordered_map<PKey, int, PKeyHash>;

class SolvableGenerator {
public:
    static const glm::vec3 DirVecs[6];

    static bool TryGenerate(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                            const std::function<bool()>& shouldStop = nullptr);
    // The same search from a given seed (tests, benchmarks).
    static bool TryGenerate(const std::vector<glm::vec3>& positions, Assignment& result, int maxAttempts,
                            const std::function<bool()>& shouldStop, uint64_t seed);
    // Exact and fast: peels with a work queue over per-line indexes.
    static bool CanSolve(const Assignment& cfg);
    // The same answer from a flat list; a position listed again takes the later direction.
    struct Arrow {
        glm::vec3 pos;
        int dir = 0;
    };
    static bool CanSolve(const std::vector<Arrow>& arrows);
    static bool IsBlocked(const glm::vec3& pos, const glm::vec3& dir, const PKeySet& occupied);
    template <class T, class Rng>
    static void Shuffle(std::vector<T>& list, Rng& rng) {
        for (size_t i = list.size(); i-- > 1;) {
            std::swap(list[i], list[fx::draw::Index(rng, i + 1)]);
        }
    }
};
