#pragma once
// Integer voxel models for level design: a sparse map from grid cell to colour index, with the
// drawing primitives the shape families are built from.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace levels {

// The first eight colour materials of the cube template, by the part they play in the shapes:
// orange, sky blue (the lightest, standing in for white), bluish green, yellow, blue, vermilion
// (red), reddish purple, slate (dark).
enum Col : int { Orange = 0, Sky = 1, Green = 2, Yellow = 3, Blue = 4, Red = 5, Purple = 6, Dark = 7 };
constexpr int White = Sky;
constexpr int kPaletteSize = 8;

struct Cell {
    int x = 0, y = 0, z = 0;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct CellHash {
    size_t operator()(const Cell& c) const {
        return (static_cast<size_t>(static_cast<uint32_t>(c.x)) * 73856093u) ^
               (static_cast<size_t>(static_cast<uint32_t>(c.y)) * 19349663u) ^
               (static_cast<size_t>(static_cast<uint32_t>(c.z)) * 83492791u);
    }
};

struct Voxel {
    Cell p;
    int color = 0;
};

struct Bounds {
    Cell lo{0, 0, 0}, hi{-1, -1, -1};
    bool empty() const { return hi.x < lo.x; }
    int sizeX() const { return empty() ? 0 : hi.x - lo.x + 1; }
    int sizeY() const { return empty() ? 0 : hi.y - lo.y + 1; }
    int sizeZ() const { return empty() ? 0 : hi.z - lo.z + 1; }
};

struct V3 {
    double x = 0, y = 0, z = 0;
};

// A 2D picture in rows of characters; the legend maps characters to colours ('.' and ' ' are empty).
// Row 0 is the top of the picture.
struct Picture {
    std::vector<std::string> rows;
    int width() const;
    int height() const { return static_cast<int>(rows.size()); }
    // Colour at column u, row v counted from the top, or -1.
    int at(int u, int v, const std::function<int(char)>& legend) const;
};

class Voxels {
public:
    void set(int x, int y, int z, int c) { cells_[Cell{x, y, z}] = c; }
    void set(const Cell& p, int c) { cells_[p] = c; }
    void erase(int x, int y, int z) { cells_.erase(Cell{x, y, z}); }
    bool has(int x, int y, int z) const { return cells_.count(Cell{x, y, z}) != 0; }
    int get(int x, int y, int z) const;  // -1 when empty
    size_t size() const { return cells_.size(); }
    Bounds bounds() const;
    // Cells in a fixed order (by y, then z, then x) so that results do not depend on hashing.
    std::vector<Voxel> sorted() const;

    // Moves the model so that its bounding box centre sits at the origin (rounded to whole cells).
    void centre();
    // Recolours every existing cell for which `fn` gives a colour >= 0.
    void paint(const std::function<int(const Cell&, int)>& fn);
    // Removes cells for which `pred` is true.
    void carve(const std::function<bool(const Cell&)>& pred);
    // Keeps only cells within `thickness` steps of an empty 6-neighbour: a shell.
    void hollow(int thickness);
    // Keeps the largest 6-connected piece (stray cells from rasterising thin parts).
    void keepLargestPiece();
    void merge(const Voxels& o, int dx = 0, int dy = 0, int dz = 0);
    Voxels mirroredX() const;

    // Fills every cell of the box [lo, hi] (inclusive) for which `fn` gives a colour >= 0.
    void fill(const Cell& lo, const Cell& hi, const std::function<int(int, int, int)>& fn);
    void box(int x0, int y0, int z0, int x1, int y1, int z1, int c);
    void ellipsoid(V3 centre, V3 radii, int c);
    void sphere(V3 centre, double r, int c) { ellipsoid(centre, {r, r, r}, c); }
    // Vertical cylinder (along y) from y0 to y1.
    void cylinderY(double cx, double cz, double r, int y0, int y1, int c);
    void cylinderX(double cy, double cz, double r, int x0, int x1, int c);
    void cylinderZ(double cx, double cy, double r, int z0, int z1, int c);
    // Solid of revolution about the y axis through (cx, cz): radius(y) < 0 leaves the row empty.
    void lathe(double cx, double cz, int y0, int y1, const std::function<double(int)>& radius,
               const std::function<int(int y, double r, double angle)>& color);
    // A picture standing in the x-y plane, columns along +x, its top row at y = top, filled from
    // z0 to z1; `scale` cells per picture pixel.
    void picture(const Picture& pic, const std::function<int(char)>& legend, int left, int top, int z0,
                 int z1, int scale = 1);
    // A picture extruded with a depth that grows away from its outline (a cushion), centred on z = 0.
    void cushion(const Picture& pic, const std::function<int(char)>& legend, int scale, int maxHalfDepth,
                 double growth);

private:
    std::unordered_map<Cell, int, CellHash> cells_;
};

// A mask in the x-y plane given by a test on the cell centre, drawn as a cushion like above.
void CushionMask(Voxels& v, int x0, int y0, int x1, int y1, const std::function<int(int, int)>& colorAt,
                 int maxHalfDepth, double growth);

}  // namespace levels
