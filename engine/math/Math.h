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

// The maths that steers play, one way for every build: each works in double and rounds once.
// The float forms of the C library (sinf, atan2f, powf ...) give different last bits on the
// desktop and in the browser, and a cluster turned a hundred times a level drifts apart from
// them; the double forms give the same bits in both. Use these, not std:: or glm's, for anything
// that moves the game (rotations, the camera, eases, drag angles).
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan2(float y, float x);
float Exp2(float x);
float Log2(float x);
float Pow(float x, float y);
// glm::angleAxis, glm::slerp and glm::perspectiveLH_NO with the functions above.
quat AngleAxis(float radians, const vec3& unitAxis);
quat Slerp(const quat& from, const quat& to, float t);
mat4 PerspectiveLH(float fovyRadians, float aspect, float zNear, float zFar);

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
