#pragma once
// Math on glm in the game's convention: left-handed world (+x right, +y up, +z forward),
// Euler angles in degrees applied about z, then x, then y (fixed axes): q = qy * qx * qz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <array>
#include <optional>

namespace fx {

using glm::ivec2;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1.0f / 57.29578f;

quat EulerDeg(const vec3& degrees);
inline quat EulerDeg(float x, float y, float z) { return EulerDeg(vec3(x, y, z)); }
// Euler angles in [0, 360) that rebuild q through EulerDeg.
vec3 ToEulerDeg(const quat& q);
quat AngleAxisDeg(float degrees, const vec3& axis);
// Angle in degrees between two rotations.
float AngleBetween(const quat& a, const quat& b);

struct Ray {
    vec3 origin{0.0f};
    vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    vec3 at(float t) const { return origin + direction * t; }
};

// Points p with dot(normal, p) + distance == 0; the normal points into the kept side.
struct Plane {
    vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float signedDistance(const vec3& p) const { return glm::dot(normal, p) + distance; }
};

// Axis-aligned box.
struct Bounds {
    vec3 center{0.0f};
    vec3 extents{0.0f};  // half sizes
    vec3 min() const { return center - extents; }
    vec3 max() const { return center + extents; }
    void encapsulate(const vec3& p);
    // Box of the eight corners of a local box under a matrix.
    static Bounds Transformed(const Bounds& local, const mat4& m);
};

// Nearest hit distance of a ray with an axis-aligned box, if any (t >= 0).
std::optional<float> IntersectRayBox(const Ray& ray, const vec3& boxMin, const vec3& boxMax);

// Inside or crossing all planes.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box);

vec3 MoveTowards(const vec3& a, const vec3& b, float maxDelta);
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::abs(a - b) <= eps; }

}  // namespace fx
