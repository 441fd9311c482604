/*
 * Rotation, projection, box and ray helpers that keep no state between calls. The trigonometric
 * wrappers work in radians, and the degree functions convert on the way in or out. EulerDeg and
 * ToEulerDeg are a pair: the matrix entries read by one follow from the multiplication order in
 * the other, so neither can change alone.
 */
#include "engine/math/Math.h"

#include <cmath>
#include <limits>

namespace fx {

float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Exp2(float x) { return static_cast<float>(std::exp2(static_cast<double>(x))); }
float Log2(float x) { return static_cast<float>(std::log2(static_cast<double>(x))); }
float Pow(float x, float y) { return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y))); }

quat AngleAxis(float radians, const vec3& v) {
    // A quaternion holds half the angle: 90 degrees about y gives w and y of about 0.707.
    const float half = radians * 0.5f;
    return quat(Cos(half), v * Sin(half));
}

quat Slerp(const quat& x, const quat& y, float a) {
    quat z = y;
    float cosTheta = glm::dot(x, y);
    // The short way round.
    if (cosTheta < 0.0f) {
        z = -y;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(angle) would be about zero below.
    if (cosTheta > 1.0f - std::numeric_limits<float>::epsilon())
        return quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a));
    const float angle = Acos(cosTheta);
    return (Sin((1.0f - a) * angle) * x + Sin(a * angle) * z) / Sin(angle);
}

mat4 PerspectiveLH(float fovy, float aspect, float zNear, float zFar) {
    const float tanHalf = Tan(fovy / 2.0f);
    mat4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    // Depth runs from -1 at zNear to 1 at zFar after the divide by w = z. With planes at 1 and 3
    // this is 2 and the offset below is -3, so z = 3 gives (6 - 3) / 3 = 1.
    m[2][2] = (zFar + zNear) / (zFar - zNear);
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * zFar * zNear) / (zFar - zNear);
    return m;
}

quat EulerDeg(const vec3& d) {
    const quat qx = AngleAxis(d.x * kDeg2Rad, vec3(1, 0, 0));
    const quat qy = AngleAxis(d.y * kDeg2Rad, vec3(0, 1, 0));
    const quat qz = AngleAxis(d.z * kDeg2Rad, vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle ends up just under 360, or at it after rounding; it becomes 0.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

vec3 ToEulerDeg(const quat& qIn) {
    // R = Ry * Rx * Rz: m[2][1] (row 1, col 2 in column-major glm) = -sin(x).
    const mat4 m = glm::mat4_cast(glm::normalize(qIn));
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = Asin(glm::clamp(sx, -1.0f, 1.0f));
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With x at 90 degrees either way only a mix of y and z can be told; with z at 0 the first
        // column is (cos y, 0, -sin y).
        y = Atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

quat AngleAxisDeg(float degrees, const vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-8f) return quat(1, 0, 0, 0);
    return AngleAxis(degrees * kDeg2Rad, axis / len);
}

float AngleBetween(const quat& a, const quat& b) {
    // The sign is dropped because q and -q are one rotation, and the cap keeps rounding from
    // handing Acos more than 1.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * Acos(d) * kRad2Deg;
}

void Bounds::encapsulate(const vec3& p) {
    const vec3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
}

Bounds Bounds::Transformed(const Bounds& local, const mat4& m) {
    const vec3 c = vec3(m * vec4(local.center, 1.0f));
    vec3 e(0.0f);
    // Half sizes (2, 1, 1) turned 90 degrees about z become (1, 2, 1); absolute values keep
    // negative matrix entries from shrinking the box.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * local.extents[col];
    return {c, e};
}

std::optional<float> IntersectRayBox(const Ray& ray, const vec3& mn, const vec3& mx) {
    // Starting at 0 discards boxes behind the origin and makes a ray that starts inside return 0.
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        if (std::abs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return std::nullopt;
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // This is the box's reach along the normal, so a box is refused only when even its
        // foremost corner lies behind the plane.
        const float r = glm::dot(b.extents, glm::abs(p.normal));
        if (p.signedDistance(b.center) + r < 0.0f) return false;
    }
    return true;
}

vec3 MoveTowards(const vec3& a, const vec3& b, float maxDelta) {
    const vec3 d = b - a;
    const float len = glm::length(d);
    // Returning b itself avoids both an overshoot and a division by a zero length.
    if (len <= maxDelta || len < 1e-12f) return b;
    return a + d / len * maxDelta;
}

}  // namespace fx
