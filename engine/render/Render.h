#pragma once
// What backends draw: mesh renderers with shared materials and a rendering-layer mask, trails
// and particle bursts (simulated here so that headless runs and tests see the same state).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fx {

class Scene;
class Camera;
class Node;
struct DrawData;

struct Material {
    std::string name;
    vec4 color{1.0f};
    // Optional second colour (the arrow marks on a cube).
    vec4 accent{1.0f, 1.0f, 1.0f, 1.0f};
    float emission = 0.0f;
};
using MaterialPtr = std::shared_ptr<Material>;

class Renderer : public Component {
    FX_COMPONENT(Renderer, Component)

public:
    static constexpr uint32_t kOutlineBit = 1u << 7;
    MaterialPtr sharedMaterial;
    uint32_t renderingLayerMask = 1u;
    // World box; meshes are unit sized around the node's origin unless localBounds says otherwise.
    Bounds localBounds{vec3(0.0f), vec3(0.5f)};
    Bounds worldBounds() const;
};

// Known meshes: "ArrowCube" (a bevelled cube with an arrow along its +y), "Cube", "Sphere", "Quad".
class MeshRenderer : public Renderer {
    FX_COMPONENT(MeshRenderer, Renderer)

public:
    std::string mesh = "ArrowCube";

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;
};

// A ribbon behind a moving target: samples the target's world position every frame.
class TrailRenderer : public Component {
    FX_COMPONENT(TrailRenderer, Component)

public:
    struct Point {
        vec3 position;
        double time;
    };
    Weak<Camera> camera;
    Weak<Node> target;
    bool emitting = false;
    float time = 0.2f;      // seconds of history
    int bufferSize = 512;   // most samples kept
    float width = 0.35f;
    vec4 color{1.0f, 1.0f, 1.0f, 0.8f};
    std::vector<Point> points;
    void Clear() { points.clear(); }
    void LateUpdate() override;

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;
};

// A burst of particles flying out from the node (bomb blast, combo break).
class ParticleBurst : public Component {
    FX_COMPONENT(ParticleBurst, Component)

public:
    struct Particle {
        vec3 position, velocity;
        vec4 color;
        float life, age, size;
    };
    int count = 40;
    float speed = 6.0f;
    float lifetime = 0.8f;
    float size = 0.25f;
    float gravity = -9.0f;
    std::vector<vec4> colors{vec4(1.0f, 0.8f, 0.3f, 1.0f)};
    bool playOnStart = true;
    bool destroyWhenDone = false;
    std::vector<Particle> particles;
    void Play();
    bool playing() const { return !particles.empty(); }
    void Start() override;
    void Update() override;

protected:
    void onAttach(Scene& s) override;
    void onDetach(Scene& s) override;
};

// A backend that draws the frame's draw data (the scene and its user interface, as the engine
// listed them at the end of the frame). It never walks the scene itself.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void render(const DrawData& frame) = 0;
    // Writes the last frame as PNG; false when the backend cannot.
    virtual bool screenshot(const std::string& path) { return false; }
    // Whether text can show the character; typed text takes only what it can.
    virtual bool canDraw(uint32_t codepoint) { return true; }
};

}  // namespace fx
