#pragma once
// Shared helpers for puzzle tests and benchmarks: a headless scene with a camera, a cluster root
// and a controller, and cubes made in code (the same parts as the cube template).
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/SolvableGenerator.h"

namespace puzzletest {

struct Cluster {
    fx::Camera* camera = nullptr;
    fx::Node* parent = nullptr;
    fx::Node* root = nullptr;
    fx::Node* removed = nullptr;
    CubeGameManager* manager = nullptr;
    std::vector<fx::MaterialPtr> colors;
    fx::MaterialPtr red;

    // Builds the scene in `app`: camera at (0, 0, -camDistance) looking along +z.
    void build(fx::App& app, float camDistance = 20.0f) {
        fx::Scene& s = app.scene();
        fx::Node* camNode = s.createNode("Main Camera");
        camNode->setLocalPosition({0, 0, -camDistance});
        camera = camNode->addComponent<fx::Camera>();
        parent = s.createNode("CubeParent");
        root = s.createNode("CubeRoot", parent);
        removed = s.createNode("RemovedArea");
        fx::Node* g = s.createNode("GameManager");
        s.beginBatch();
        manager = g->addComponent<CubeGameManager>();
        manager->cubeRoot = root;
        manager->removedArea = removed;
        manager->sceneCamera = camera;
        s.endBatch();
        for (int i = 0; i < 4; ++i) {
            auto m = std::make_shared<fx::Material>();
            m->name = "C" + std::to_string(i);
            colors.push_back(m);
        }
        red = std::make_shared<fx::Material>();
        red->name = "Red";
    }

    // A cube like the template's: Cube + collider on layer 8, child 0 "Arrow" with the renderer,
    // an inactive "Trail" with a trail renderer. Placed at its home position and in play.
    Cube* add(fx::App& app, fx::vec3 pos, int dir, bool prop = false, bool inPlay = true) {
        fx::Scene& s = app.scene();
        fx::Node* n = s.createNode("Cube", root);
        n->layer = 8;
        fx::Node* arrow = s.createNode("Arrow", n);
        arrow->layer = 8;
        auto* r = arrow->addComponent<fx::MeshRenderer>();
        r->sharedMaterial = colors[0];
        fx::Node* trail = s.createNode("Trail", n);
        trail->addComponent<fx::TrailRenderer>();
        trail->setActive(false);
        n->addComponent<fx::BoxCollider>();
        Cube* c = n->addComponent<Cube>();
        c->ColorMaterials = colors;
        c->RedMtl = red;
        c->IsProps = prop;
        c->Init(dir);
        c->SetColor(0);
        c->OriginalPosition = pos;
        n->setLocalPosition(pos);
        if (inPlay) manager->allCubes.emplace_back(c);
        return c;
    }
};

// Positions of a solid n x n x n block centred on the origin.
inline std::vector<fx::vec3> Block(int n) {
    std::vector<fx::vec3> v;
    const float h = static_cast<float>(n - 1) * 0.5f;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) v.emplace_back(static_cast<float>(x) - h, static_cast<float>(y) - h, static_cast<float>(z) - h);
    return v;
}

}  // namespace puzzletest
