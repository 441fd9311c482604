/*
 * Builds the scene through the app's own scene, so a renderer draws it like any other. One call
 * makes the camera, then a cluster node with the cubes beneath it, then the canvas if asked for,
 * and returns pointers to the parts a check may want to change between frames. Positions, turns
 * and colours are fixed, so repeated runs give comparable pictures.
 */
#pragma once
// A small scene for the renderer checks: a camera, a turned 3x3x2 block of arrow cubes in four
// saturated colours (red, green, blue, yellow) and, optionally, a panel with a label.
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"
#include "engine/ui/UI.h"

namespace fxtest {

// The node and component pointers belong to the app's scene and are good only while it keeps those
// nodes; the materials are shared with the cubes.
struct RenderFixture {
    std::vector<fx::MaterialPtr> materials;
    std::vector<fx::MeshRenderer*> cubes;
    fx::Node* cluster = nullptr;
    fx::Camera* camera = nullptr;
};

inline fx::MaterialPtr FixtureMaterial(const char* name, fx::vec3 rgb) {
    auto m = std::make_shared<fx::Material>();
    m->name = name;
    m->color = fx::vec4(rgb, 1.0f);
    m->accent = fx::vec4(1.0f);
    return m;
}

// `cubesPerSide` cubes along x and y, two deep; directions cycle through the six.
inline RenderFixture BuildRenderFixture(fx::App& app, int cubesPerSide = 3, bool withUi = false) {
    RenderFixture f;
    fx::Scene& s = app.scene();
    fx::Node* camNode = s.createNode("Main Camera");
    // The camera backs off as the block grows: three cubes a side put it at -4 - 6.6 = -10.6.
    camNode->setLocalPosition({0, 0, -4.0f - 2.2f * static_cast<float>(cubesPerSide)});
    f.camera = camNode->addComponent<fx::Camera>();
    f.camera->fieldOfView = 40.0f;
    f.materials = {FixtureMaterial("Red", {0.90f, 0.12f, 0.12f}), FixtureMaterial("Green", {0.10f, 0.75f, 0.20f}),
                   FixtureMaterial("Blue", {0.12f, 0.30f, 0.95f}), FixtureMaterial("Yellow", {0.95f, 0.85f, 0.10f})};
    f.cluster = s.createNode("Cluster");
    f.cluster->setLocalEulerAngles({25.0f, 35.0f, 0.0f});
    const fx::vec3 rot[6] = {{0, 0, 0}, {180, 0, 0}, {0, 0, 90}, {0, 0, -90}, {90, 0, 0}, {-90, 0, 0}};
    int i = 0;
    // Centres the block on the cluster's origin, so it turns about its middle: with three a side c
    // is 1 and the cubes sit at -1, 0 and 1.
    const float c = (static_cast<float>(cubesPerSide) - 1.0f) * 0.5f;
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < cubesPerSide; ++y)
            for (int x = 0; x < cubesPerSide; ++x, ++i) {
                fx::Node* cube = s.createNode("Cube", f.cluster);
                cube->setLocalPosition({static_cast<float>(x) - c, static_cast<float>(y) - c, static_cast<float>(z) - 0.5f});
                fx::Node* arrow = s.createNode("Arrow", cube);
                // The turn is on the child, so the cube node itself stays square to the grid.
                // Directions repeat after six cubes and colours after four, so the pairing of the
                // two repeats after twelve.
                arrow->setLocalEulerAngles(rot[i % 6]);
                auto* r = arrow->addComponent<fx::MeshRenderer>();
                r->mesh = "ArrowCube";
                r->sharedMaterial = f.materials[static_cast<size_t>(i) % f.materials.size()];
                // The order is x fastest, then y, then z. With three a side, index 4 is x 1, y 1,
                // z 0: the middle cube of the layer nearer the camera, which the outline check
                // relies on.
                f.cubes.push_back(r);
            }
    if (withUi) {
        fx::Node* canvasNode = s.createNode("Canvas");
        canvasNode->addComponent<fx::RectTransform>();
        auto* canvas = canvasNode->addComponent<fx::Canvas>();
        canvas->sortingOrder = 10;
        fx::Node* panel = s.createNode("Panel", canvasNode);
        auto* rt = panel->addComponent<fx::RectTransform>();
        // Anchor and pivot are both at the top centre, so the offset of -40 puts the panel's top
        // edge 40 canvas units below the canvas top. The picture checks work out their rows from
        // that 40.
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {520.0f, 160.0f};
        rt->anchoredPosition = {0.0f, -40.0f};
        auto* img = panel->addComponent<fx::Image>();
        // Cyan's hue of 180 lies clear of the green and blue cubes, so panel pixels can be counted
        // by hue alone.
        img->color = {0.0f, 0.85f, 0.85f, 1.0f};
        img->cornerRadius = 30.0f;
        fx::Node* label = s.createNode("Label", panel);
        auto* lrt = label->addComponent<fx::RectTransform>();
        // Stretched anchors with no size of its own make the label as large as the panel.
        lrt->anchorMin = {0.0f, 0.0f};
        lrt->anchorMax = {1.0f, 1.0f};
        lrt->sizeDelta = {0.0f, 0.0f};
        auto* text = label->addComponent<fx::Text>();
        text->text = "Level 12 <#FF8000>关卡</color>";
        text->fontSize = 64.0f;
        text->color = {1.0f, 1.0f, 1.0f, 1.0f};
        text->outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
        text->outlineWidth = 3.0f;
    }
    return f;
}

}  // namespace fxtest
