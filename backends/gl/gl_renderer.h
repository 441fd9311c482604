#pragma once
// The OpenGL 3.3 core renderer (shaders port to WebGL2 / GLES 3 by their version line). It draws
// the frame's draw data and nothing else: the background gradient, the mesh instances as one
// instanced draw per mesh, trails, particles, the outline around instances with rendering-layer
// bit 7, then the interface's quads in their order. Frames with a camera are composed off screen
// and copied to the window; frames without one (the loading cover) are drawn into the window
// itself. Screenshots read the pixels the window shows either way.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/gl/gl_api.h"
#include "backends/gl/scene_batches.h"
#include "engine/render/Render.h"

namespace fx {

class App;

// Multisampling when the options leave it to the driver: 4x on a GPU; off on a software
// renderer, where 4x makes a full level's frame about three times dearer.
constexpr int kSamplesFromDriver = -1;
bool IsSoftwareRenderer(const std::string& glRendererName);
int DefaultSamples(const std::string& glRendererName);

struct GlRendererOptions {
    int samples = kSamplesFromDriver;               // multisampling wanted (0: off)
    vec4 outlineColor{1.0f, 0.84f, 0.16f, 1.0f};    // hint and bomb outline (a dark rim hugs the mesh)
    float outlineWidth = 5.0f;                      // pixels on an 800 pixel tall screen
    bool present = true;                            // copy each frame to the window
    std::vector<std::string> fontPaths;             // faces in fallback order; empty: the asset fonts
    std::string programStore;                       // folder keeping linked programs between runs (empty: none)
};

struct GlFrameStats {
    int drawCalls = 0;         // every draw of the frame
    int meshDrawCalls = 0;     // draws of mesh renderers (cubes)
    size_t meshInstances = 0;  // mesh renderers drawn
    size_t outlined = 0;       // of which outlined
    double meshCpuMs = 0.0;    // instance packing and mesh draw submission
    double meshCollectMs = 0.0;  // of which the instance packing
    double cpuMs = 0.0;        // the whole render call (CPU side)
    int uiDrawCalls = 0;
    size_t uiQuads = 0;
};

// What the renderer has made on the GPU since init (what a frame costs a software driver most).
struct GlMadeCounts {
    int programs = 0;      // linked programs
    int storedPrograms = 0;  // of which taken from the program store
    int pictures = 0;      // sprite textures uploaded
    int frameBuffers = 0;  // off-screen targets
    int blits = 0;         // frame buffer blits issued
};

class GlRenderer : public IRenderer {
public:
    explicit GlRenderer(App& app, GlRendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context. False (with the reason) when it cannot draw.
    bool init(fxgl::ProcLoader loader, std::string& error);
    void render(const DrawData& frame) override;
    bool screenshot(const std::string& path) override;
    // Whether the interface fonts have the character (loads them on first use).
    bool canDraw(uint32_t codepoint) override;
    // The last frame, top row first, RGBA.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    int samples() const;  // in use (after init)
    const GlFrameStats& stats() const;
    const GlMadeCounts& made() const;
    void setOutline(const vec4& color, float width);
    std::string describe() const;  // GL vendor, renderer and version

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fx
