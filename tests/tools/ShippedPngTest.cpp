// The atlas page writer: whichever form it picks, the game's own picture reader gets back what
// the renderer would draw, and a palette is used only where it changes nothing visible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>

#include "ShippedPng.h"

namespace {

// Premultiplied, as the renderer uploads it.
std::vector<int> Drawn(const std::vector<uint8_t>& rgba) {
    std::vector<int> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c) out[i + c] = c == 3 ? rgba[i + 3] : (rgba[i + c] * rgba[i + 3] + 127) / 255;
    return out;
}

// Through the game's own picture reader.
std::vector<uint8_t> Decode(const std::string& png, int w, int h) {
    int gw = 0, gh = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &gw, &gh, &n, 4);
    EXPECT_TRUE(px) << stbi_failure_reason();
    if (!px) return {};
    EXPECT_EQ(gw, w);
    EXPECT_EQ(gh, h);
    std::vector<uint8_t> out(px, px + static_cast<size_t>(gw) * static_cast<size_t>(gh) * 4);
    stbi_image_free(px);
    return out;
}

}  // namespace

TEST(ShippedPng, APaletteOnlyWhereNothingVisibleChangesAndAlwaysTheSamePictureBack) {
    const int w = 64, h = 48;
    // A few flat colours with soft edges (under 256 colours, with transparent pixels of any colour).
    std::vector<uint8_t> flat(static_cast<size_t>(w * h * 4));
    // A smooth two-colour gradient with alpha: thousands of colours.
    std::vector<uint8_t> gradient(flat.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* f = &flat[static_cast<size_t>((y * w + x) * 4)];
            const int band = x / 16;
            f[0] = static_cast<uint8_t>(band * 60);
            f[1] = static_cast<uint8_t>(200 - band * 40);
            f[2] = static_cast<uint8_t>(y < 24 ? 30 : 220);
            f[3] = static_cast<uint8_t>(x % 16 == 0 ? 128 : (y == 0 ? 0 : 255));
            if (f[3] == 0) f[0] = static_cast<uint8_t>(x);  // hidden colours
            uint8_t* g = &gradient[static_cast<size_t>((y * w + x) * 4)];
            g[0] = static_cast<uint8_t>(x * 4);
            g[1] = static_cast<uint8_t>(y * 5);
            g[2] = static_cast<uint8_t>(255 - x * 2);
            g[3] = static_cast<uint8_t>(55 + (x + y) * 2);
        }
    struct Case {
        const char* name;
        const std::vector<uint8_t>* page;
        int limit;
        bool palette;
    } cases[] = {
        {"flat art, exact palette", &flat, 2, true},
        {"a gradient would band", &gradient, 2, false},
        {"a gradient when banding is allowed", &gradient, 255, true},
    };
    for (const Case& c : cases) {
        art::ShippedPngReport r;
        const std::string png = art::EncodeShippedPng(w, h, *c.page, c.limit, r);
        ASSERT_FALSE(png.empty()) << c.name;
        EXPECT_EQ(r.palette, c.palette) << c.name;
        EXPECT_EQ(r.bytes, png.size()) << c.name;
        const std::vector<uint8_t> back = Decode(png, w, h);
        ASSERT_EQ(back.size(), c.page->size()) << c.name;
        const std::vector<int> want = Drawn(*c.page), got = Drawn(back);
        int worst = 0;
        for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - got[i]));
        if (c.limit < 255) {
            EXPECT_EQ(worst, 0) << c.name;  // drawn exactly as before
        }
        EXPECT_LE(worst, r.maxError + 1) << c.name;  // the report tells the truth
    }
}
