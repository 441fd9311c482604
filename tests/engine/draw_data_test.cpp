// The frame's draw data as the engine lists it from a scene: images with their sprites and
// nine-slice geometry, texts with their boxes, what a transparent group hides, mesh instances
// with their layer masks and the screen bounds of a layer, and the headless renderer keeping it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TestApp.h"
#include "TestKit.h"
#include "backends/headless/HeadlessRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/render/DrawData.h"
#include "engine/render/Render.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"

using namespace fx;

namespace {

// Builds a small scene for each test, steps the app one frame and checks the DrawData that the
// headless renderer kept. The fixture sets up a camera, a canvas and an atlas with one page, and
// its helpers add images, plain elements and meshes. A test makes its scene changes first, then
// calls frame(), which steps the app and returns the renderer's last data by reference. Sprites
// and text runs own no geometry: each names a range in the shared quads array through firstQuad
// and quadCount, and an image names its page by an index into textures.
const char* const kIndex = fxtest::kTestKitIndex;

// The fixture hands this path to the draw data builder for every test, but only the text test
// needs the file and skips when it is absent.
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class DrawDataScene : public ::testing::Test {
protected:
    // Config() runs before t exists, which is why it is static. The renderer is set here, before
    // any step, so the first frame already reaches it.
    DrawDataScene() : t(Config()) {
        t.app().setRenderer(&renderer);
        std::string error;
        atlas = SpriteAtlas::Parse(kIndex, error);
        auto page = std::make_shared<Sprite>();
        page->width = 64;
        page->height = 32;
        // 64 * 32 pixels of four bytes each. The pixel values do not matter: the tests compare
        // geometry and which page is used, not colours read from it.
        page->rgba.assign(64 * 32 * 4, 200);
        atlas->pages.push_back(page);
        t.app().drawDataBuilder().setFontFaces({{kLatin}});

        Node* camNode = t.scene().createNode("Main Camera");
        // The camera looks along +z, so a mesh at z = 0 is ten units in front of it and one at z =
        // -20 is ten units behind.
        camNode->setLocalPosition({0, 0, -10});
        camNode->addComponent<Camera>();

        canvas = t.scene().createNode("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
    }
    static AppConfig Config() {
        AppConfig c;
        c.screenSize = {750, 1334};  // one canvas unit per pixel
        return c;
    }
    // A rectangle of `size` canvas units centred at `at`.
    Node* element(const std::string& name, vec2 at, vec2 size, Node* parent = nullptr) {
        Node* n = t.scene().createNode(name, parent ? parent : canvas);
        auto* rt = n->addComponent<RectTransform>();
        // Both anchors at zero tie the element to its parent's lower left corner, so `at` counts
        // from there. At {100, 200} with size {40, 40} it covers 80 to 120 across and 180 to 220
        // up. For a nested element the corner is the parent element's, not the canvas's.
        rt->anchorMin = rt->anchorMax = vec2(0.0f);
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return n;
    }
    // Returns the component rather than the node, so a test can go on to change its type or reach
    // the node through it.
    Image* image(const std::string& name, vec2 at, vec2 size, const std::string& sprite, Node* parent = nullptr) {
        auto* img = element(name, at, size, parent)->addComponent<Image>();
        img->setSprite(sprite, atlas);
        return img;
    }
    // Sets neither a mesh name nor a material, so a test that needs them fills them in; without a
    // name it is listed as an ArrowCube. `layers` replaces the whole mask.
    MeshRenderer* mesh(vec3 at, uint32_t layers) {
        Node* n = t.scene().createNode("Mesh");
        n->setLocalPosition(at);
        auto* r = n->addComponent<MeshRenderer>();
        r->renderingLayerMask = layers;
        return r;
    }
    // Every call advances the app by one frame, so two calls in a test are two frames, and the
    // returned reference shows the newer data after the second.
    const DrawData& frame() {
        t.step();
        return renderer.last();
    }

    // Declared before the app that is given its address: members are destroyed in reverse order,
    // so the renderer outlives the app.
    HeadlessRenderer renderer;
    fxtest::TestApp t;
    std::shared_ptr<SpriteAtlas> atlas;
    Node* canvas = nullptr;
};

TEST_F(DrawDataScene, ImagesListTheirSpritesGeometryAndPlaceInDrawingOrder) {
    image("Dot", {100, 200}, {40, 40}, "dot");
    Image* sliced = image("Panel", {300, 400}, {200, 100}, "box");
    sliced->type = ImageType::Sliced;
    // An image with no sprite is still drawn, as one solid quad in its own colour with texture -1.
    element("Plain", {500, 500}, {10, 20})->addComponent<Image>()->color = vec4(1, 0, 0, 0.5f);

    const DrawData& d = frame();
    ASSERT_EQ(d.sprites.size(), 3u);
    EXPECT_EQ(d.sprites[0].nodeName, "Dot");
    EXPECT_EQ(d.sprites[1].nodeName, "Panel");
    EXPECT_EQ(d.sprites[2].nodeName, "Plain");

    const UiSprite* dot = d.FindSpriteOf("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->spriteName, "dot");
    EXPECT_EQ(dot->screen.min, vec2(80, 180));
    EXPECT_EQ(dot->screen.max, vec2(120, 220));
    EXPECT_EQ(dot->quadCount, 1u);
    // Stops the test here on -1, because the next line uses the value as an array index.
    ASSERT_GE(dot->texture, 0);
    EXPECT_EQ(d.textures[static_cast<size_t>(dot->texture)], atlas->pages[0]);
    EXPECT_EQ(d.quads[dot->firstQuad].mode, UiMode::Sprite);

    // Nine slices, all inside the element, corners keeping their size.
    auto panels = d.FindSprites("box");
    ASSERT_EQ(panels.size(), 1u);
    const UiSprite& panel = *panels[0];
    EXPECT_EQ(panel.type, ImageType::Sliced);
    EXPECT_EQ(panel.quadCount, 9u);
    EXPECT_EQ(panel.texture, dot->texture) << "one page, one texture";
    // Starts inside out, with a huge minimum and a hugely negative maximum, so the first quad
    // replaces both and the result is the union of the nine slices.
    Rect all{vec2(1e9f), vec2(-1e9f)};
    for (size_t i = panel.firstQuad; i < panel.firstQuad + panel.quadCount; ++i) {
        all.min = glm::min(all.min, d.quads[i].rect.min);
        all.max = glm::max(all.max, d.quads[i].rect.max);
    }
    EXPECT_EQ(all.min, panel.screen.min);
    EXPECT_EQ(all.max, panel.screen.max);
    const UiQuad& bottomLeft = d.quads[panel.firstQuad];
    EXPECT_FLOAT_EQ(bottomLeft.rect.size().x, 4.0f) << "8 page pixels at 2 per unit";

    const UiSprite* plain = d.FindSpriteOf("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->spriteName.empty());
    EXPECT_EQ(plain->texture, -1);
    EXPECT_EQ(d.quads[plain->firstQuad].mode, UiMode::Solid);
    EXPECT_FLOAT_EQ(plain->color.a, 0.5f);
    // Nothing in this scene clips, so every sprite's clip reaches the full screen, and the only
    // canvas has order 0.
    for (const UiSprite& s : d.sprites) {
        EXPECT_EQ(s.clip.max, vec2(750, 1334));
        EXPECT_EQ(s.canvasOrder, 0);
    }
}

TEST_F(DrawDataScene, TextsCarryTheirStringSizeColoursAndTheBoxTheirGlyphsFill) {
    if (!std::filesystem::exists(kLatin)) GTEST_SKIP() << "system font missing (fonts-dejavu-core)";
    Node* n = element("Label", {375, 600}, {400, 100});
    auto* txt = n->addComponent<Text>();
    txt->text = "Hi <#FF0000>you</color>";
    txt->fontSize = 40;
    // The outline adds no quads of its own: with it switched on, the count below is still two per
    // letter, one shadow and one face.
    txt->outlineColor = vec4(0, 0, 1, 1);
    txt->outlineWidth = 2;
    txt->underlayColor = vec4(0, 0, 0, 0.5f);

    const DrawData& d = frame();
    // The run keeps the raw string with its tags, so it is looked up by that and not by the
    // visible letters.
    auto runs = d.FindTexts("Hi <#FF0000>you</color>");
    ASSERT_EQ(runs.size(), 1u);
    const TextRun& run = *runs[0];
    EXPECT_EQ(run.nodeName, "Label");
    EXPECT_FLOAT_EQ(run.fontSize, 40.0f);
    // 375 - 400 / 2 = 175 and 600 - 100 / 2 = 550: `screen` is the element's rectangle, while
    // `box` is the part the glyphs cover.
    EXPECT_EQ(run.screen.min, vec2(175, 550));
    EXPECT_EQ(run.outlineColor, vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(run.underlayColor.a, 0.5f);
    // Five letters (the space draws nothing), each with its shadow first.
    EXPECT_EQ(run.quadCount, 10u);
    EXPECT_EQ(d.quads[run.firstQuad].color, vec4(0, 0, 0, 0.5f));
    // The last of the ten quads is the face of the final "u"; the text's own colour would show
    // here if the tag were not applied.
    EXPECT_EQ(d.quads[run.firstQuad + run.quadCount - 1].color, vec4(1, 0, 0, 1)) << "the tag colours the last letters";
    // Centred in the element, well inside it.
    EXPECT_GT(run.box.min.x, run.screen.min.x + 50);
    EXPECT_LT(run.box.max.x, run.screen.max.x - 50);
    EXPECT_NEAR(run.box.center().x, 375.0f, 10.0f);
    EXPECT_GT(run.box.size().y, 20.0f);
    EXPECT_LT(run.box.size().y, 60.0f);
    ASSERT_NE(d.font, nullptr);

    // A changed string is laid out again; the same one comes back unchanged. (The data is
    // rebuilt in place each frame: what a test keeps, it copies.)
    const Rect longBox = run.box;
    txt->text = "Hi";
    // Copied as a Rect, since the next frame() call rebuilds the run it comes from. at(0) throws
    // if the text is not listed, which fails the test instead of reading past an empty result.
    const Rect shortBox = frame().FindTexts("Hi").at(0)->box;
    EXPECT_LT(shortBox.size().x, longBox.size().x);
    EXPECT_EQ(frame().FindTexts("Hi").at(0)->box.min, shortBox.min);
    // The listed font size includes the node's scale: 40 * 2 = 80.
    n->setLocalScale(vec3(2.0f));
    EXPECT_FLOAT_EQ(frame().FindTexts("Hi").at(0)->fontSize, 80.0f);
}

TEST_F(DrawDataScene, WhatATransparentGroupOrAnInactiveNodeHidesIsNotListed) {
    Node* hidden = element("Hidden", {100, 100}, {50, 50});
    hidden->addComponent<CanvasGroup>()->alpha = 0.0f;
    image("InHidden", {100, 100}, {20, 20}, "dot", hidden);
    Node* faded = element("Faded", {300, 100}, {50, 50});
    faded->addComponent<CanvasGroup>()->alpha = 0.5f;
    image("InFaded", {300, 100}, {20, 20}, "dot", faded);
    image("Off", {500, 100}, {20, 20}, "dot")->node()->setActive(false);
    // A name the atlas does not hold lists nothing at all, unlike an image given no sprite, which
    // lists a solid quad.
    image("Missing", {600, 100}, {20, 20}, "no-such-sprite");

    const DrawData& d = frame();
    EXPECT_EQ(d.FindSpriteOf("InHidden"), nullptr);
    EXPECT_EQ(d.FindSpriteOf("Off"), nullptr);
    EXPECT_EQ(d.FindSpriteOf("Missing"), nullptr);
    const UiSprite* inFaded = d.FindSpriteOf("InFaded");
    ASSERT_NE(inFaded, nullptr);
    // The group's alpha is multiplied into the image's own: 1 * 0.5.
    EXPECT_FLOAT_EQ(inFaded->color.a, 0.5f);
    EXPECT_EQ(d.sprites.size(), 1u);
}

TEST_F(DrawDataScene, CanvasesListInSortingOrder) {
    Node* top = t.scene().createNode("Top");
    top->addComponent<RectTransform>();
    // Its image is created before the other canvas's, so creation order alone would list "Above"
    // first.
    top->addComponent<Canvas>()->sortingOrder = 5;
    image("Above", {100, 100}, {20, 20}, "dot", top);
    image("Below", {100, 100}, {20, 20}, "dot");

    const DrawData& d = frame();
    ASSERT_EQ(d.sprites.size(), 2u);
    EXPECT_EQ(d.sprites[0].nodeName, "Below");
    EXPECT_EQ(d.sprites[0].canvasOrder, 0);
    EXPECT_EQ(d.sprites[1].nodeName, "Above");
    // canvasOrder is the canvas's place after sorting, 1 for the second, and not its sortingOrder
    // of 5.
    EXPECT_EQ(d.sprites[1].canvasOrder, 1);
    EXPECT_LT(d.sprites[0].firstQuad, d.sprites[1].firstQuad);
}

TEST_F(DrawDataScene, MeshesListTheirMaterialMasksAndTheScreenBoundsOfALayer) {
    MeshRenderer* plain = mesh({-1, 0, 0}, 1u);
    plain->sharedMaterial = std::make_shared<Material>();
    plain->sharedMaterial->color = vec4(0.2f, 0.4f, 0.6f, 1.0f);
    plain->sharedMaterial->emission = 0.25f;
    plain->mesh = "Sphere";
    mesh({2, 0, 0}, 1u | Renderer::kOutlineBit);
    mesh({0, 0, -20}, 1u);  // behind the camera

    const DrawData& d = frame();
    ASSERT_TRUE(d.hasCamera);
    ASSERT_EQ(d.meshes.size(), 2u);
    // The mesh behind the camera is counted here and left out of `meshes`, so the indices below
    // skip it.
    EXPECT_EQ(d.culled, 1u);
    EXPECT_EQ(d.meshes[0].mesh, MeshId::Sphere);
    EXPECT_EQ(d.meshes[0].color, vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(d.meshes[0].emission, 0.25f);
    EXPECT_EQ(d.meshes[1].mesh, MeshId::ArrowCube);
    EXPECT_FALSE(d.meshes[0].outlined());
    EXPECT_TRUE(d.meshes[1].outlined());
    EXPECT_EQ(d.outlinedCount(), 1u);
    // glm matrices are stored by column, so column 3 holds the translation.
    EXPECT_EQ(vec3(d.meshes[1].model[3]), vec3(2, 0, 0));

    Rect all, outlined, none;
    // The mask picks meshes that share a bit with it: all bits take both, the outline bit takes
    // the second, and bit 3 belongs to none, so that call returns false.
    ASSERT_TRUE(d.MeshScreenBounds(~0u, all));
    ASSERT_TRUE(d.MeshScreenBounds(Renderer::kOutlineBit, outlined));
    EXPECT_FALSE(d.MeshScreenBounds(1u << 3, none));
    // Both on screen, around its centre; the outlined one right of it (+x is right).
    EXPECT_GT(all.min.x, 0.0f);
    EXPECT_LT(all.max.x, 750.0f);
    EXPECT_LT(all.min.y, 667.0f);
    EXPECT_GT(all.max.y, 667.0f);
    EXPECT_GT(outlined.min.x, 375.0f);
    // The outlined mesh alone sets the upper right corner of the joint bounds, so both maxima
    // agree in x and in y.
    EXPECT_EQ(outlined.max, all.max);
    EXPECT_LT(all.min.x, outlined.min.x);
}

TEST_F(DrawDataScene, TheHeadlessRendererKeepsEachFramesDataAndDestroyedNodesLeaveIt) {
    // Before the first step the renderer already answers, with empty data.
    EXPECT_TRUE(renderer.last().sprites.empty());
    Image* img = image("Dot", {100, 200}, {40, 40}, "dot");
    // Copied as a number, because the data it is read from changes with the next frame.
    const int64_t first = frame().frame;
    EXPECT_EQ(renderer.last().sprites.size(), 1u);
    t.scene().destroy(img->node());
    const DrawData& d = frame();
    EXPECT_EQ(d.frame, first + 1);
    EXPECT_TRUE(d.sprites.empty());
    EXPECT_EQ(renderer.frames(), 2);
}

}  // namespace
