#pragma once
// The atlas pages as the game ships them: a palette picture (256 colours with their alpha) where
// it looks the same as the full picture once premultiplied (how the renderer draws it): no
// channel of any pixel more than a few steps off; else the full picture. Both are written with
// zlib at its strongest setting and a filter chosen per row, which stb's own writer lacks.
// (The interface kit's gradients band visibly at 256 colours, so its page ships in full colour.)
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct ShippedPngReport {
    bool palette = false;  // written with a palette
    int colours = 0;       // distinct colours of the page (transparent ones counted as one)
    double psnr = 0;       // of the palette picture against the page, premultiplied, in dB
    int maxError = 0;      // the largest difference of one channel, premultiplied, 0..255
    size_t bytes = 0;      // the file's size
};

// The palette picture is kept when no channel differs by more than `maxPaletteError` (0..255).
bool WriteShippedPng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba, int maxPaletteError, ShippedPngReport& report);

// The page as `WriteShippedPng` would write it, in memory (for the tests): nothing on failure.
std::string EncodeShippedPng(int w, int h, const std::vector<uint8_t>& rgba, int maxPaletteError, ShippedPngReport& report);

}  // namespace art
