#pragma once
// Geometry of the built-in meshes, unit sized around the origin.
#include <cstdint>
#include <vector>

namespace fx::gl {

// Face kinds tell the cube shader which mark to paint on a face.
enum FaceKind : int { kFacePlain = 0, kFaceSide = 1, kFaceTop = 2, kFaceBottom = 3 };

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];   // -1..1 across the face's flat part (marks), 0 elsewhere
    float kind;    // FaceKind
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// A block with rounded edges; with marks, arrows on the four side faces point along +y and
// the +y and -y faces carry their own marks.
MeshData MakeBevelledCube(float halfSize, float bevel, bool marks);
MeshData MakeSphere(int rings, int segments);
MeshData MakeQuad();

}  // namespace fx::gl
