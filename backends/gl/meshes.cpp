/*
 * Builds the vertex and index lists of a bevelled cube, a sphere and a quad. Push appends the
 * vertices, and each builder then lists triangles whose cross product points the way of the
 * surface normal, so one culling setting suits all three. Indices are 16-bit, so a mesh can
 * address at most 65536 vertices.
 */
#include "backends/gl/meshes.h"

#include <cmath>

#include <glm/glm.hpp>

namespace fx::gl {

namespace {
void Push(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv, int kind) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, static_cast<float>(kind)});
}
}  // namespace

// Each face gets its own 4 x 4 grid, 96 vertices in all. Neighbouring faces compute the same
// position and normal along their common edge, so no seam shows. Both bevel and h - bevel must be
// above zero: without a bevel there is no direction to normalize, and without a flat part the uv
// divides by zero.
MeshData MakeBevelledCube(float h, float bevel, bool marks) {
    MeshData m;
    const float a = h - bevel;  // half size of the flat part
    // Samples along a face axis: the bevel, the flat middle, the bevel. One step round each
    // bevel is enough with smooth normals, and keeps software GL fast.
    const float s[] = {-h, -a, a, h};
    constexpr int kN = 4;
    struct Face {
        glm::vec3 n, u, v;
        int kind;
    };
    // u x v points along n, so every face winds the same way seen from outside.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, kFaceSide},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, kFaceSide},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, kFaceSide},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, kFaceSide},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, kFaceTop},    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, kFaceBottom},
    };
    for (const Face& f : faces) {
        const glm::vec3 fu = f.u, fv = f.v;
        // Choose the winding from the actual cross product so that all faces are consistent.
        const bool flip = glm::dot(glm::cross(fu, fv), f.n) < 0.0f;
        const auto base = static_cast<uint16_t>(m.vertices.size());
        for (int j = 0; j < kN; ++j)
            for (int i = 0; i < kN; ++i) {
                const glm::vec3 p = f.n * h + fu * s[i] + fv * s[j];
                // Pulls the grid point back into the inner box, then pushes it out by bevel along
                // the offset. With h 0.5 and bevel 0.1, corner (0.5, 0.5, 0.5) has q at 0.4 and
                // ends near 0.458 on each axis, while flat points stay on the face.
                const glm::vec3 q = glm::clamp(p, glm::vec3(-a), glm::vec3(a));
                const glm::vec3 d = p - q;
                const glm::vec3 n = glm::normalize(d);
                const glm::vec3 pos = q + n * bevel;
                // Bevel samples keep the uv of the flat part's edge: 0.5 / 0.4 is 1.25, held at 1.
                const glm::vec2 uv = glm::clamp(glm::vec2(s[i], s[j]) / a, glm::vec2(-1.0f), glm::vec2(1.0f));
                Push(m, pos, n, uv, marks ? f.kind : kFacePlain);
            }
        for (int j = 0; j + 1 < kN; ++j)
            for (int i = 0; i + 1 < kN; ++i) {
                const auto i0 = static_cast<uint16_t>(base + j * kN + i);
                const auto i1 = static_cast<uint16_t>(i0 + 1);
                const auto i2 = static_cast<uint16_t>(i0 + kN);
                const auto i3 = static_cast<uint16_t>(i2 + 1);
                if (!flip) {
                    m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
                } else {
                    m.indices.insert(m.indices.end(), {i0, i3, i1, i0, i2, i3});
                }
            }
    }
    return m;
}

// The radius is 0.5. Each ring repeats its first point at the end, so i0 + 1 needs no wrap at the
// seam. Both counts must be at least 1.
MeshData MakeSphere(int rings, int segments) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float phi = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
        for (int sgm = 0; sgm <= segments; ++sgm) {
            const float th = 2.0f * 3.14159265f * static_cast<float>(sgm) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            Push(m, n * 0.5f, n, {0, 0}, kFacePlain);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int sgm = 0; sgm < segments; ++sgm) {
            const auto i0 = static_cast<uint16_t>(r * (segments + 1) + sgm);
            const auto i1 = static_cast<uint16_t>(i0 + 1);
            const auto i2 = static_cast<uint16_t>(i0 + segments + 1);
            const auto i3 = static_cast<uint16_t>(i2 + 1);
            m.indices.insert(m.indices.end(), {i0, i1, i3, i0, i3, i2});
        }
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    const glm::vec3 n(0, 0, -1);
    Push(m, {-0.5f, -0.5f, 0}, n, {-1, -1}, kFacePlain);
    Push(m, {0.5f, -0.5f, 0}, n, {1, -1}, kFacePlain);
    Push(m, {0.5f, 0.5f, 0}, n, {1, 1}, kFacePlain);
    Push(m, {-0.5f, 0.5f, 0}, n, {-1, 1}, kFacePlain);
    // Wound so that the front looks along -z, like the normal.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace fx::gl
