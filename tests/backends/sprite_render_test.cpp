// Sprites from an atlas drawn by the GL renderer in a real window under a virtual X display:
// nine-slice corners keep their pixel size at three sizes, every image and label of a canvas
// goes out in one draw, and a missing sprite draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "TestApp.h"
#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"
#include "render_child.h"

namespace {

// A 128x128 page holding "box" at (16,16) 96x96 with 32-pixel borders: red corners, blue edges,
// a green centre. Drawn on a canvas of scale 2 at 2 page pixels per unit, a page pixel is a
// screen pixel.
constexpr int kBorder = 32;
const fx::vec3 kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0};

std::shared_ptr<fx::SpriteAtlas> TestAtlas() {
    auto a = std::make_shared<fx::SpriteAtlas>();
    a->pixelsPerUnit = 2.0f;
    a->pageFiles = {"test.png"};
    a->pageSizes = {{128, 128}};
    auto page = std::make_shared<fx::Sprite>();
    page->width = page->height = 128;
    page->rgba.assign(128 * 128 * 4, 0);
    for (int y = 16; y < 112; ++y)
        for (int x = 16; x < 112; ++x) {
            const bool edgeX = x < 16 + kBorder || x >= 112 - kBorder, edgeY = y < 16 + kBorder || y >= 112 - kBorder;
            const fx::vec3 c = edgeX && edgeY ? kRed : (edgeX || edgeY ? kBlue : kGreen);
            uint8_t* p = &page->rgba[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255), p[1] = static_cast<uint8_t>(c.g * 255), p[2] = static_cast<uint8_t>(c.b * 255), p[3] = 255;
        }
    a->pages = {page};
    fx::SpriteFrame f;
    f.name = "box";
    f.x = f.y = 16;
    f.w = f.h = 96;
    f.left = f.top = f.right = f.bottom = kBorder;
    a->frames["box"] = f;
    return a;
}

// Sizes in canvas units (screen pixels are twice these); bottom-left corners in units.
struct Placed {
    fx::vec2 at, size;
};
const Placed kBoxes[] = {{{10, 200}, {40, 40}}, {{60, 200}, {110, 36}}, {{10, 20}, {36, 150}}};
const Placed kMissing{{100, 60}, {60, 60}};
// One screen pixel wider and taller than its borders: its middle spans are a pixel each.
const Placed kTight{{10, 270}, {32.5f, 32.5f}};

fx::Image* AddImage(fx::Scene& s, fx::Node* canvas, const Placed& p) {
    fx::Node* n = s.createNode("Image", canvas);
    auto* rt = n->addComponent<fx::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = p.at;
    rt->sizeDelta = p.size;
    return n->addComponent<fx::Image>();
}

void DrawSpritePictures(const std::string& dir) {
    fx::AppConfig cfg;
    cfg.screenSize = {360, 640};
    fx::App app(cfg);
    fx::SdlPlatform platform(app);
    std::string error;
    fx::SdlWindowOptions win;
    win.width = 360;
    win.height = 640;
    win.vsync = false;
    ASSERT_TRUE(platform.open(win, error)) << error;
    fx::GlRenderer renderer(app);
    ASSERT_TRUE(renderer.init(&fx::SdlPlatform::GetProcAddress, error)) << error;
    app.setRenderer(&renderer);

    fx::Scene& s = app.scene();
    s.createNode("Main Camera")->addComponent<fx::Camera>();
    fx::Node* canvasNode = s.createNode("Canvas");
    canvasNode->addComponent<fx::RectTransform>();
    canvasNode->addComponent<fx::Canvas>()->referenceResolution = {180.0f, 320.0f};
    auto atlas = TestAtlas();
    for (const Placed& p : kBoxes) {
        fx::Image* img = AddImage(s, canvasNode, p);
        img->type = fx::ImageType::Sliced;
        img->setSprite("box", atlas);
    }
    // Plain and textured quads and a label between the sprites: still one draw.
    AddImage(s, canvasNode, {{120, 280}, {40, 20}})->color = {1, 1, 0, 1};
    fx::Node* label = s.createNode("Label", canvasNode);
    auto* lrt = label->addComponent<fx::RectTransform>();
    lrt->anchorMin = lrt->anchorMax = lrt->pivot = {0.0f, 0.0f};
    lrt->anchoredPosition = {100, 250};
    lrt->sizeDelta = {80, 24};
    label->addComponent<fx::Text>()->text = "Ok";
    AddImage(s, canvasNode, {{60, 150}, {30, 30}})->setSprite("box", atlas);
    fx::Image* tight = AddImage(s, canvasNode, kTight);
    tight->type = fx::ImageType::Sliced;
    tight->setSprite("box", atlas);
    AddImage(s, canvasNode, kMissing)->setSprite("no_such_sprite", atlas);

    app.step(1.0f / 60.0f);
    ASSERT_TRUE(renderer.screenshot(dir + "/sprites.png"));
    std::ofstream(dir + "/stats.txt") << renderer.stats().uiDrawCalls << " " << renderer.stats().uiQuads << "\n";
    app.setRenderer(nullptr);
}

bool Near(fx::vec3 a, fx::vec3 b) { return glm::length(a - b) < 0.2f; }

// Length of the run of `c` starting at (x, y) and stepping by (dx, dy); y from the top.
int ColourRun(const fxtest::Picture& p, int x, int y, int dx, int dy, fx::vec3 c) {
    int n = 0;
    while (x >= 0 && y >= 0 && x < p.w && y < p.h && Near(p.at(x, y), c)) x += dx, y += dy, ++n;
    return n;
}

class SpriteRender : public ::testing::Test {
protected:
    void SetUp() override {
        child_ = std::getenv("FLYOUT_RENDER_CHILD");
        if (!child_ && !fxtest::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed: the window tests are skipped";
    }
    const char* child_ = nullptr;
};

}  // namespace

TEST_F(SpriteRender, SlicedCornersKeepTheirSizeOneDrawAndMissingDrawsNothing) {
    if (child_) return DrawSpritePictures(child_);
    fxtest::TempDir dir;
    std::string log;
    ASSERT_EQ(fxtest::RunUnderXvfb("SpriteRender.SlicedCorners*", dir.str(), log), 0) << log;
    fxtest::Picture p;
    ASSERT_TRUE(p.load(dir.str() + "/sprites.png"));
    ASSERT_EQ(p.w, 360);

    for (const Placed& b : kBoxes) {
        // Screen pixels, y from the top.
        const int x0 = static_cast<int>(b.at.x * 2), x1 = static_cast<int>((b.at.x + b.size.x) * 2) - 1;
        const int y1 = p.h - 1 - static_cast<int>(b.at.y * 2), y0 = p.h - static_cast<int>((b.at.y + b.size.y) * 2);
        const std::string where = std::to_string(x0) + "," + std::to_string(y0);
        // Each corner is 32 pixels of red both ways, whatever the size.
        for (auto [cx, cy, dx, dy] : {std::array<int, 4>{x0 + 1, y0 + 1, 1, 1}, {x1 - 1, y0 + 1, -1, 1}, {x0 + 1, y1 - 1, 1, -1}, {x1 - 1, y1 - 1, -1, -1}}) {
            EXPECT_NEAR(ColourRun(p, cx, cy, dx, 0, kRed), kBorder - 1, 1) << where;
            EXPECT_NEAR(ColourRun(p, cx, cy, 0, dy, kRed), kBorder - 1, 1) << where;
        }
        // Between the corners the edges stretch: blue for the rest of the side (a stretched
        // edge blends with the corner over its first few pixels).
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        EXPECT_NEAR(ColourRun(p, x0 + kBorder + 4, y0 + 2, 1, 0, kBlue), w - 2 * kBorder - 8, 4) << where;
        EXPECT_NEAR(ColourRun(p, x0 + 2, y0 + kBorder + 4, 0, 1, kBlue), h - 2 * kBorder - 8, 4) << where;
        EXPECT_TRUE(Near(p.at((x0 + x1) / 2, (y0 + y1) / 2), kGreen)) << where;
    }
    // The missing sprite's square looks like the background beside it, row by row.
    const int mx0 = static_cast<int>(kMissing.at.x * 2), mx1 = static_cast<int>((kMissing.at.x + kMissing.size.x) * 2);
    const int my0 = p.h - static_cast<int>((kMissing.at.y + kMissing.size.y) * 2), my1 = p.h - static_cast<int>(kMissing.at.y * 2);
    for (int y = my0; y < my1; y += 7)
        for (int x = mx0; x < mx1; x += 7) {
            const fx::vec3 left = p.at(mx0 - 6, y), right = p.at(mx1 + 6, y);
            const float t = static_cast<float>(x - mx0 + 6) / static_cast<float>(mx1 - mx0 + 12);
            ASSERT_LT(glm::length(p.at(x, y) - (left + (right - left) * t)), 0.02f) << x << "," << y;
        }
    size_t lines = 0;
    for (size_t at = log.find("no sprite named \"no_such_sprite\""); at != std::string::npos; at = log.find("no sprite named \"no_such_sprite\"", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;

    std::ifstream stats(dir.str() + "/stats.txt");
    int draws = 0, quads = 0;
    stats >> draws >> quads;
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(quads, 9 * 4 + 1 + 2 + 1);  // four sliced boxes, a plain quad, two glyphs, a simple sprite
}

TEST_F(SpriteRender, ASlicedSpriteJustOverItsBordersShowsItsOwnColoursAtTheSeams) {
    if (child_) return DrawSpritePictures(child_);
    fxtest::TempDir dir;
    std::string log;
    ASSERT_EQ(fxtest::RunUnderXvfb("SpriteRender.ASliced*", dir.str(), log), 0) << log;
    fxtest::Picture p;
    ASSERT_TRUE(p.load(dir.str() + "/sprites.png"));
    const int x0 = static_cast<int>(kTight.at.x * 2), y0 = p.h - static_cast<int>((kTight.at.y + kTight.size.y) * 2);
    const int mid = x0 + kBorder, midY = y0 + kBorder;  // the one-pixel middle column and row
    // The middle column through the top and bottom borders is the edge's blue, not a blend of
    // the whole picture; the corners beside it stay red.
    for (int y : {y0 + 6, y0 + 2 * kBorder - 6}) {
        EXPECT_TRUE(Near(p.at(mid, y), kBlue)) << "seam at " << mid << "," << y;
        EXPECT_TRUE(Near(p.at(mid - 3, y), kRed));
        EXPECT_TRUE(Near(p.at(mid + 3, y), kRed));
    }
    for (int x : {x0 + 6, x0 + 2 * kBorder - 6}) EXPECT_TRUE(Near(p.at(x, midY), kBlue)) << "seam at " << x << "," << midY;
}
