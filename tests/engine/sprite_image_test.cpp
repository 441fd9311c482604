// Sprites by name: the atlas index and its checks, nine-slice and fill geometry, and images
// that name sprites from templates (loading, a missing name, a missing atlas), pages decoded on
// first use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "TestApp.h"
#include "TestKit.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {

const char* const kIndex = fxtest::kTestKitIndex;

void WriteKit(const std::string& dir) {
    std::filesystem::create_directories(dir + "/Sprites");
    std::ofstream(dir + "/Sprites/Interface.json") << kIndex;
    std::vector<uint8_t> px(64 * 32 * 4, 200);
    stbi_write_png((dir + "/Sprites/Kit_0.png").c_str(), 64, 32, 4, px.data(), 64 * 4);
}

std::shared_ptr<SpriteAtlas> ParseKit() {
    std::string error;
    auto a = SpriteAtlas::Parse(kIndex, error);
    EXPECT_TRUE(a) << error;
    return a;
}

}  // namespace

TEST(SpriteAtlasIndex, ReadsFramesAndRejectsBrokenIndexes) {
    auto atlas = ParseKit();
    ASSERT_TRUE(atlas);
    const SpriteFrame* box = atlas->find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->sliced());
    EXPECT_EQ(box->left, 8);
    EXPECT_EQ(box->top, 6);
    EXPECT_EQ(box->right, 10);
    EXPECT_EQ(box->bottom, 4);
    EXPECT_EQ(atlas->unitSize(*box), vec2(20.0f, 12.0f));
    EXPECT_FALSE(atlas->find("dot")->sliced());
    EXPECT_EQ(atlas->find("none"), nullptr);

    const std::string page = R"("pages": [{"file": "a.png", "width": 64, "height": 32}])";
    struct Case {
        std::string json, why;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"{" + page + "}", "no sprites"},
        {R"({"pages": [], "sprites": {}})", "no pages"},
        {R"({"pages": [{"file": "../a.png", "width": 4, "height": 4}], "sprites": {}})", "bad page file name"},
        {"{" + page + R"(, "sprites": {"a": {"page": 0, "rect": [60, 0, 8, 8]}}})", "rect outside its page"},
        {"{" + page + R"(, "sprites": {"a": {"page": 1, "rect": [0, 0, 8, 8]}}})", "no such page"},
        {"{" + page + R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8]}}})", "needs a page and a rect"},
        {"{" + page + R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}}})", "bad border"},
        {"{" + page + R"(, "sprites": {"a": {"page": 0, "rect": [0, 0, 8, 8], "border": [-1, 0, 0, 0]}}})", "bad border"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SpriteAtlas::Parse(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(SpriteQuads, SlicedKeepsCornersAtTheirPixelSizeAtEverySize) {
    auto atlas = ParseKit();
    const SpriteFrame& box = *atlas->find("box");
    const ivec2 page(64, 32);
    const float k = 1.5f;  // target pixels per page pixel
    for (vec2 size : {vec2(60, 40), vec2(300, 90), vec2(41, 200)}) {
        std::vector<SpriteQuad> q;
        const Rect r{vec2(10, 20), vec2(10, 20) + size};
        BuildSpriteQuads(box, page, ImageType::Sliced, FillMethod::Horizontal, 1.0f, r, k, q);
        ASSERT_EQ(q.size(), 9u) << size.x;
        // Row-major from the bottom-left: corners are 0, 2, 6, 8.
        EXPECT_EQ(q[0].min, r.min);
        EXPECT_EQ(q[0].max - q[0].min, vec2(8 * k, 4 * k));     // left x bottom
        EXPECT_EQ(q[2].max - q[2].min, vec2(10 * k, 4 * k));    // right x bottom
        EXPECT_EQ(q[6].max - q[6].min, vec2(8 * k, 6 * k));     // left x top
        EXPECT_EQ(q[8].max - q[8].min, vec2(10 * k, 6 * k));    // right x top
        EXPECT_EQ(q[8].max, r.max);
        // The corners always show the same part of the picture: the top-left one is the
        // frame's top-left 8x6 page pixels (uv0 is the picture's top-left).
        EXPECT_FLOAT_EQ(q[6].uv0.x * 64, 20);
        EXPECT_FLOAT_EQ(q[6].uv0.y * 32, 4);
        EXPECT_FLOAT_EQ(q[6].uv1.x * 64, 28);
        EXPECT_FLOAT_EQ(q[6].uv1.y * 32, 10);
        EXPECT_FLOAT_EQ(q[2].uv1.x * 64, 60);
        EXPECT_FLOAT_EQ(q[2].uv1.y * 32, 28);
        // The centre takes what is left.
        EXPECT_FLOAT_EQ(q[4].max.x - q[4].min.x, size.x - 18 * k);
        EXPECT_FLOAT_EQ(q[4].max.y - q[4].min.y, size.y - 10 * k);
    }
}

TEST(SpriteQuads, NoPieceIsSqueezedBelowTheCornersScale) {
    // A rect just wider or taller than its borders once drew its middle from a far smaller
    // mipmap: a line through a small button. Every piece samples at most one page pixel a
    // target pixel over k, like the corners; a stretched middle keeps its whole span.
    auto atlas = ParseKit();
    const SpriteFrame& box = *atlas->find("box");  // borders 8 + 10 across, 4 + 6 up
    const ivec2 page(64, 32);
    const float k = 1.5f;
    struct Case {
        vec2 size;
        bool stretched;
    };
    for (const Case& c : {Case{{18 * k + 0.6f, 10 * k + 1.0f}, false}, Case{{18 * k + 3.0f, 10 * k + 2.5f}, false}, Case{{200, 120}, true}}) {
        std::vector<SpriteQuad> q;
        BuildSpriteQuads(box, page, ImageType::Sliced, FillMethod::Horizontal, 1.0f, Rect{vec2(0), c.size}, k, q);
        ASSERT_EQ(q.size(), 9u);
        for (const SpriteQuad& p : q) {
            const vec2 texels = glm::abs(p.uv1 - p.uv0) * vec2(page), pixels = p.max - p.min;
            EXPECT_LE(texels.x, pixels.x / k + 1e-3f) << c.size.x;
            EXPECT_LE(texels.y, pixels.y / k + 1e-3f) << c.size.y;
        }
        // The middle is taken from the middle of the frame's middle span (20+8 .. 60-10).
        EXPECT_NEAR((q[4].uv0.x + q[4].uv1.x) * 0.5f * 64, 39.0f, 1e-3f);
        if (c.stretched) {
            EXPECT_FLOAT_EQ(q[4].uv0.x * 64, 28.0f);
            EXPECT_FLOAT_EQ(q[4].uv1.x * 64, 50.0f);
        }
    }
}

TEST(SpriteQuads, SmallRectsShrinkTheCornersAndSimpleAndFilledCut) {
    auto atlas = ParseKit();
    const SpriteFrame& box = *atlas->find("box");
    std::vector<SpriteQuad> q;
    // 9 pixels wide against 18 of borders: both halves shrink by half, no centre column.
    BuildSpriteQuads(box, {64, 32}, ImageType::Sliced, FillMethod::Horizontal, 1.0f, Rect{vec2(0), vec2(9, 100)}, 1.0f, q);
    ASSERT_EQ(q.size(), 6u);
    EXPECT_FLOAT_EQ(q[0].max.x, 4.0f);
    EXPECT_FLOAT_EQ(q[1].max.x, 9.0f);

    const Rect r{vec2(0), vec2(100, 50)};
    q.clear();
    BuildSpriteQuads(box, {64, 32}, ImageType::Simple, FillMethod::Horizontal, 1.0f, r, 1.0f, q);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].min, r.min);
    EXPECT_EQ(q[0].max, r.max);

    struct Case {
        FillMethod method;
        float amount;
        vec2 max;
        float uv;  // the cut's uv: right edge (horizontal) or top edge (vertical), page pixels
    } cases[] = {
        {FillMethod::Horizontal, 0.25f, {25, 50}, 20 + 10},
        {FillMethod::Horizontal, 2.0f, {100, 50}, 60},
        {FillMethod::Vertical, 0.5f, {100, 25}, 28 - 12},
    };
    for (const Case& c : cases) {
        q.clear();
        BuildSpriteQuads(box, {64, 32}, ImageType::Filled, c.method, c.amount, r, 1.0f, q);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].max, c.max);
        if (c.method == FillMethod::Horizontal) EXPECT_FLOAT_EQ(q[0].uv1.x * 64, c.uv);
        else EXPECT_FLOAT_EQ(q[0].uv0.y * 32, c.uv);
    }
    q.clear();
    BuildSpriteQuads(box, {64, 32}, ImageType::Filled, FillMethod::Horizontal, 0.0f, r, 1.0f, q);
    EXPECT_TRUE(q.empty());
}

TEST(SpriteImage, TemplatesNameSpritesThatLoadOnALaterFrame) {
    fxtest::TempDir dir;
    WriteKit(dir.str());
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    const char* tpl = R"({ "root": { "name": "Root", "components": [ {"type": "RectTransform"}, {"type": "Canvas"} ],
      "children": [
        { "name": "Panel", "components": [ {"type": "RectTransform"}, {"type": "Image", "sprite": "box", "imageType": "sliced"} ] },
        { "name": "Gone", "components": [ {"type": "RectTransform"}, {"type": "Image", "sprite": "no_such_sprite"} ] },
        { "name": "Plain", "components": [ {"type": "RectTransform"}, {"type": "Image", "color": "#FF0000"} ] } ] } })";
    std::string error;
    auto asset = TemplateAsset::Parse(tpl, "t.tpl", error);
    ASSERT_TRUE(asset) << error;
    Log::Capture log;
    Node* root = Instantiate(t.scene(), *asset, nullptr);
    auto* panel = root->find("Panel")->getComponent<Image>();
    auto* gone = root->find("Gone")->getComponent<Image>();
    EXPECT_EQ(panel->type, ImageType::Sliced);
    EXPECT_EQ(panel->spriteName(), "box");
    EXPECT_TRUE(panel->spritePending());
    EXPECT_FALSE(root->find("Plain")->getComponent<Image>()->spritePending());
    t.step();
    ASSERT_NE(panel->spriteFrame(), nullptr);
    EXPECT_EQ(panel->spriteFrame()->name, "box");
    ASSERT_NE(panel->atlas(), nullptr);
    ASSERT_EQ(panel->atlas()->pages.size(), 1u);
    EXPECT_EQ(panel->atlas()->pages[0]->width, 64);
    // A name the atlas lacks: one line, and the image stays empty.
    EXPECT_TRUE(gone->spritePending());
    EXPECT_EQ(log.count("no sprite named \"no_such_sprite\""), 1);
    t.frames(3);
    EXPECT_EQ(log.count("no_such_sprite"), 1);

    // Once the atlas is in, a new name resolves at once.
    Node* later = t.scene().createNode("Later", root);
    later->addComponent<RectTransform>();
    auto* dot = later->addComponent<Image>();
    dot->setSprite("dot");
    ASSERT_NE(dot->spriteFrame(), nullptr);
    dot->SetNativeSize();
    EXPECT_EQ(later->getComponent<RectTransform>()->rect().size(), vec2(8.0f, 8.0f));
    dot->setSprite("");
    EXPECT_FALSE(dot->spritePending());
    EXPECT_EQ(dot->spriteFrame(), nullptr);
}

TEST(SpriteImage, AMissingOrBrokenAtlasLogsAndDrawsNothing) {
    fxtest::TempDir dir;
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    Log::Capture log;
    Node* n = t.scene().createNode("Icon");
    n->addComponent<RectTransform>();
    auto* img = n->addComponent<Image>();
    img->setSprite("icon_bomb");
    t.frames(2);
    EXPECT_TRUE(img->spritePending());
    EXPECT_EQ(log.count("[Image] sprite \"icon_bomb\": cannot load"), 1);

    // An index whose page is not a picture: the asset system says why, the image stays empty.
    std::filesystem::create_directories(dir.path() / "Sprites");
    std::ofstream(dir.path() / "Sprites/Broken.json") << kIndex;
    std::ofstream(dir.path() / "Sprites/Kit_0.png") << "not a png";
    log.clear();
    img->setSprite("box", "Sprites/Broken.json");
    t.frames(2);
    EXPECT_TRUE(img->spritePending());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Kit_0.png"));
    EXPECT_EQ(log.count("[Image] sprite \"box\""), 1);
}

// Pages keep their file's bytes until a renderer asks for pixels: a headless run never decodes
// them. Bytes that pass the header but not the decoder log a line and give no pixels.
TEST(SpriteImage, PagesDecodeOnFirstUseAndAPageThatDoesNotDecodeLogs) {
    fxtest::TempDir dir;
    WriteKit(dir.str());
    std::string png;
    {
        std::ifstream in(dir.path() / "Sprites/Kit_0.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::create_directories(dir.path() / "Cut");
    std::ofstream(dir.path() / "Cut/Interface.json") << kIndex;
    std::ofstream(dir.path() / "Cut/Kit_0.png", std::ios::binary) << png.substr(0, 40);  // the header and a little more
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    Log::Capture log;
    Node* root = t.scene().createNode("Root");
    root->addComponent<RectTransform>();
    root->addComponent<Canvas>();
    struct Case {
        const char* atlas;
        size_t pixels;
        bool logged;
    } cases[] = {{"Sprites/Interface.json", 64u * 32u * 4u, false}, {"Cut/Interface.json", 0u, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atlas);
        Node* n = t.scene().createNode(c.atlas, root);
        n->addComponent<RectTransform>();
        auto* img = n->addComponent<Image>();
        img->setSprite("box", c.atlas);
        t.frames(2);
        ASSERT_NE(img->atlas(), nullptr);
        const Sprite& page = *img->atlas()->pages.at(0);
        EXPECT_EQ(page.width, 64);
        EXPECT_EQ(page.height, 32);
        EXPECT_TRUE(page.rgba.empty()) << "decoded before anyone asked";
        EXPECT_TRUE(page.drawable());
        log.clear();
        ASSERT_EQ(page.pixels().size(), c.pixels);
        if (c.pixels) {
            EXPECT_EQ(page.pixels()[0], 200);
        }
        EXPECT_EQ(log.contains(LogLevel::Error, "does not decode"), c.logged);
        EXPECT_EQ(page.drawable(), c.pixels > 0) << "nothing left to decode";
        EXPECT_EQ(page.pixels().size(), c.pixels) << "asked again";
    }
}

// The game reads PNG pictures only (the reader carries no other decoder): a picture in another
// format is refused with a line that names it and why, and a PNG of the same pixels loads.
TEST(SpriteImage, APictureInAnotherFormatIsRefusedWithAReason) {
    fxtest::TempDir dir;
    const std::vector<uint8_t> px(4 * 2 * 4, 200);
    struct Case {
        const char* name;
        int (*write)(const char*, int, int, int, const void*);
        bool loads;
    } cases[] = {
        {"a.png", [](const char* f, int w, int h, int n, const void* d) { return stbi_write_png(f, w, h, n, d, w * n); }, true},
        {"b.png", stbi_write_bmp, false},
        {"c.png", stbi_write_tga, false},
    };
    AppConfig cfg;
    cfg.assetRoot = dir.str();
    fxtest::TestApp t(cfg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write((dir.str() + "/" + c.name).c_str(), 4, 2, 4, px.data()));
        fx::Log::Capture logs;
        std::shared_ptr<Sprite> sprite;
        std::optional<LoadFault> fault;
        t->assets().Load<Sprite>(t->assets().root() + c.name, [&](std::shared_ptr<Sprite> s) { sprite = s; }, [&](LoadFault f) { fault = f; });
        t.frames(2);
        EXPECT_EQ(sprite != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(sprite->pixels().size(), px.size());
        } else {
            EXPECT_EQ(fault, LoadFault::Unreadable);
            EXPECT_TRUE(logs.contains(LogLevel::Error, std::string("[Assets] ") + t->assets().root() + c.name + ": ")) << "no line names it";
        }
    }
}
