#pragma once
// Pictures for designers: isometric thumbnails of levels on a contact sheet, and a plot of the
// difficulty curve. Small software rasteriser; PNG output through stb_image_write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Voxels.h"

namespace levels {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// Colours the sheet draws for palette indices 0..7: the cube template's when LoadPalette found
// it, otherwise a built-in copy.
Rgb PaletteColor(int index);
// Reads the colours of the cube template DIR/Cubes/Cube.tpl; false (keeping the built-in ones)
// when it is missing or unreadable.
bool LoadPalette(const std::string& assetDir);

class Image {
public:
    Image(int w, int h, Rgb fill);
    int width() const { return w_; }
    int height() const { return h_; }
    void set(int x, int y, Rgb c);
    Rgb get(int x, int y) const;
    void rect(int x0, int y0, int x1, int y1, Rgb c);  // filled, inclusive
    void line(double x0, double y0, double x1, double y1, Rgb c, int thickness = 1);
    // Text in the 5x7 font, `scale` pixels per font pixel; returns the width drawn.
    int text(int x, int y, const std::string& s, Rgb c, int scale);
    static int textWidth(const std::string& s, int scale);
    bool writePng(const std::string& path) const;
    const std::vector<uint8_t>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

struct LevelShape {
    std::vector<Voxel> cubes;  // colour per cube
    std::vector<int> dir;
    V3 rotation;  // degrees
};

// Reads a level file for drawing: integer cells, colours, directions, rotation.
std::optional<LevelShape> ReadLevelShape(const std::string& path, std::string* error);

// Draws the cluster as seen by the game's default camera into the box, fitted with a margin.
void DrawIsometric(Image& img, int x0, int y0, int w, int h, const LevelShape& shape, bool arrows);

}  // namespace levels
