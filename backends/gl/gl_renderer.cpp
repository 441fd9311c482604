/*
 * Draws one frame's DrawData with OpenGL and can read the picture back. init() loads the entry
 * points and makes the interface program, meshes and buffers; render() then either draws the
 * interface straight into the window or runs background, meshes, trails, particles and outline
 * into off-screen targets, adds the interface and, when presenting, copies the result to the
 * window. The passes share state in Impl: drawMeshes leaves the outlined count and screen box that
 * drawScene and drawOutline need, so their order matters. GL calls, those made on destruction
 * included, need the context to be current.
 */
#include "backends/gl/gl_renderer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#ifndef __EMSCRIPTEN__
#include "backends/desktop/ProgramStore.h"
#endif
#include "backends/gl/meshes.h"
#include "backends/gl/shaders.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/render/DrawData.h"

using namespace fxgl;

namespace fx {

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Every shader (backends/gl/shaders) compiles as GLSL 3.30 core and as GLSL ES 3.00: only this
// line changes.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "#version 300 es\n";  // WebGL2
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// ---------------------------------------------------------------- shaders

// `prefix` (optional) is shared code put before the body.
GLuint Compile(GLenum type, const char* prefix, const char* body, std::string& error) {
    const GLuint s = glCreateShader(type);
    // GLSL wants #version ahead of other code, so that line is the first part. A missing prefix
    // becomes an empty string because each of the three parts must be a valid pointer; the null
    // lengths argument means each part ends at its terminator.
    const char* parts[3] = {kVersionLine, prefix ? prefix : "", body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // On failure the shader is deleted and 0 returned, a name GL never gives to a shader, so
    // callers can test the result directly.
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Each stage compiles once however many programs share it (the full-screen pass serves two).
using Stages = std::map<const char*, GLuint>;

// The key is the address of the body, not its text, so callers must pass the same shader constant
// each time. The prefix is not part of the key, which works because FragmentPrefix gives a body
// the same prefix on each call. A failed compile is not remembered here.
GLuint Stage(Stages& stages, GLenum type, const char* prefix, const char* body, std::string& error) {
    if (auto it = stages.find(body); it != stages.end()) return it->second;
    const GLuint s = Compile(type, prefix, body, error);
    if (s) stages[body] = s;
    return s;
}

// The backdrop's function goes before the fragment stages that draw it.
const char* FragmentPrefix(const char* fs) { return fs == gl::shaders::kBackgroundFrag || fs == gl::shaders::kUiFrag ? gl::shaders::kBackdropFrag : nullptr; }

// Returns a linked program that the caller owns, or 0 with the reason in error. The two stages
// remain owned by the map, ready for the next program that shares them, until release() deletes
// them.
GLuint Program(Stages& stages, const char* vs, const char* fs, std::string& error, bool retrievable) {
    const GLuint v = Stage(stages, GL_VERTEX_SHADER, nullptr, vs, error);
    if (!v) return 0;
    const GLuint f = Stage(stages, GL_FRAGMENT_SHADER, FragmentPrefix(fs), fs, error);
    if (!f) return 0;
    const GLuint p = glCreateProgram();
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (retrievable && glProgramParameteri) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Only the program is dropped; its stages stay in the map because another program may use
    // them.
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    // Whether back faces are skipped. init() sets it for the mesh ids up to Cube; the others are
    // drawn from both sides.
    bool cull = true;
};

// The draw data's trail vertices and particles upload as they are.
static_assert(sizeof(TrailVertex) == 8 * sizeof(float) && offsetof(TrailVertex, color) == 3 * sizeof(float) &&
                  offsetof(TrailVertex, across) == 7 * sizeof(float),
              "trail vertices must stay tightly packed");
// Position and size are read as one four-float attribute, so size has to sit directly after the
// three position floats.
static_assert(sizeof(ParticleQuad) == 8 * sizeof(float) && offsetof(ParticleQuad, size) == 3 * sizeof(float) &&
                  offsetof(ParticleQuad, color) == 4 * sizeof(float),
              "particles must stay tightly packed");

// 20 floats for each corner. local holds the corner's offset from the shape's centre, then the
// shape's half size; params holds corner radius, mode, fill and the glyph field's scale. Apart
// from pos, uv and the offset, the six vertices of a quad carry the same values.
struct UiVertex {
    float pos[2];
    float uv[2];
    float color[4];
    float color2[4];
    float local[4];
    float params[4];
};

// A run of vertices in uiVerts drawn by one call. Texture 0 means that no quad in the run has
// needed a picture so far.
struct UiBatch {
    GLuint texture;
    size_t first, count;
};

// The weak pointer does not keep the sprite alive. It tells spriteTexture whether a cached address
// still belongs to the same sprite, and render() when the texture can be deleted.
struct SpriteTexture {
    std::weak_ptr<Sprite> owner;
    GLuint texture = 0;
};

}  // namespace

// Owns the GL objects and the working lists reused from frame to frame. A GL name of 0 means "not
// made yet", and the deletion and first-use code relies on that.
struct GlRenderer::Impl {
    App& app;
    GlRendererOptions opt;
    // Set as the last step of init(); until then render() and readPixels() do nothing, and so does
    // release().
    bool ready = false;
    GlFrameStats stats;
    GlMadeCounts made;
    std::string description;

    GLuint presentProg = 0, meshProg = 0, bgProg = 0, outlineProg = 0, trailProg = 0, particleProg = 0, uiProg = 0;
    // The interface program is made at start (it also draws the backdrop of a frame without 3D);
    // the others when first drawn, so that the loading cover's frame compiles only what it shows.
    Stages stages;
    // Keyed by the address of the program field. Impl lives on the heap and does not move, so the
    // addresses stay valid as keys.
    std::set<const GLuint*> failedPrograms;  // each is tried once
    bool useProgram(GLuint& prog, const char* vs, const char* fs);
    GLuint makeProgram(const char* vs, const char* fs, std::string& error);
#ifndef __EMSCRIPTEN__
    // An empty folder name turns storing off; init() replaces this object once it knows what the
    // driver offers.
    ProgramStore store{std::string()};
    bool binaries = false;  // the driver hands out and takes back linked programs
#endif
    GpuMesh meshes[gl::kMeshCount];
    // One buffer for the instances of all meshes, refilled by drawMeshes. The capacity, like the
    // others below, counts bytes and is kept by Stream.
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    // The core profile refuses to draw without a vertex array bound. The full-screen passes feed
    // no attributes, so they bind this empty one.
    GLuint emptyVao = 0;
    GLuint trailVao = 0, trailVbo = 0;
    size_t trailCapacity = 0;
    GLuint particleVao = 0, particleQuadVbo = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    size_t uiCapacity = 0;
    GLuint whiteTex = 0, fontTex = 0;
    int fontTexSize = 0;

    // Targets: the multisampled scene (colour, outline mask, depth), then single-sampled
    // copies: the final colour (which the interface is drawn into) and the mask.
    ivec2 size{0, 0};
    // samples is what the current targets really use, which may be less than the option asked for;
    // maxSamples is the driver's limit.
    int samples = 0, maxSamples = 0;
    GLuint sceneFbo = 0, sceneColorRb = 0, sceneMaskRb = 0, sceneDepthRb = 0;
    GLuint finalFbo = 0, finalTex = 0;
    GLuint maskFbo = 0, maskTex = 0;
    // Lets readPixels() refuse before a first frame has been drawn.
    bool frameDrawn = false;
    // A frame with nothing 3D in it (the loading cover) goes straight into the window: no
    // off-screen targets and no copy, so that the first frame makes only the programs it shows.
    bool direct = false;
    GLuint drawFbo = 0;  // where this frame's interface goes
    ivec2 frameSize{0, 0};
    bool glErrorLogged = false;

    gl::MeshBatches batches;
    // In pixels, counted from the lower left corner. Only meaningful in a frame where
    // stats.outlined is above zero.
    Rect outlineBox;
    std::vector<gl::InstanceData> instanceUpload;
    std::vector<UiVertex> uiVerts;
    std::vector<UiBatch> uiBatches;
    std::vector<GLuint> frameTextures;  // the draw data's textures as GL names (0: cannot draw)
    // Keyed by raw address, which a new sprite may reuse after the old one is freed; the owner
    // inside the entry settles which sprite it belongs to.
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    int64_t frame = 0;

    explicit Impl(App& a, GlRendererOptions o) : app(a), opt(std::move(o)) {}
    ~Impl() { release(); }

    void release();
    bool createTargets(ivec2 s, int wantSamples);
    void destroyTargets();
    void drawScene(const DrawData& d);
    void drawBackground(const DrawData& d);
    void drawMeshes(const DrawData& d);
    void drawTrails(const DrawData& d);
    void drawParticles(const DrawData& d);
    void drawOutline();
    void drawUi(const DrawData& d, bool withBackdrop);
    void backdropQuad(const DrawData& d);
    void uiQuad(const UiQuad& q);
    GLuint spriteTexture(const std::shared_ptr<Sprite>& s);
    void uploadFont(FontAtlas& font);
};

// ---------------------------------------------------------------- set-up

GlRenderer::GlRenderer(App& app, GlRendererOptions options) : impl_(std::make_unique<Impl>(app, std::move(options))) {
    // The glyph atlas is the engine's (text is laid out with the draw data); faces given here
    // replace the asset fonts.
    if (!impl_->opt.fontPaths.empty()) {
        // Each path becomes a face list of its own: two paths "a" and "b" give {{"a"}, {"b"}}.
        std::vector<std::vector<std::string>> faces;
        for (const auto& p : impl_->opt.fontPaths) faces.push_back({p});
        app.drawDataBuilder().setFontFaces(std::move(faces));
    }
}
// Defined here because unique_ptr needs the complete Impl to delete it.
GlRenderer::~GlRenderer() = default;

// Looks for known names anywhere in the text and ignores case, since drivers add versions and
// other details around them.
bool IsSoftwareRenderer(const std::string& name) {
    std::string n = name;
    // tolower is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "basic render"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// A software driver pays for every extra sample in processor time, so it gets no multisampling by
// default.
int DefaultSamples(const std::string& name) { return IsSoftwareRenderer(name) ? 0 : 4; }

int GlRenderer::samples() const { return impl_->samples; }
bool GlRenderer::canDraw(uint32_t codepoint) { return impl_->app.drawDataBuilder().canDraw(codepoint); }
const GlFrameStats& GlRenderer::stats() const { return impl_->stats; }
const GlMadeCounts& GlRenderer::made() const { return impl_->made; }
std::string GlRenderer::describe() const { return impl_->description; }
// Makes no GL call: drawOutline reads both values afresh, so a change shows in the next frame with
// an outline.
void GlRenderer::setOutline(const vec4& color, float width) {
    impl_->opt.outlineColor = color;
    impl_->opt.outlineWidth = width;
}

// Sets up what can be made before the frame size is known; the off-screen targets and the other
// programs follow on first use. On failure it returns false with the reason in error, and ready
// stays false.
bool GlRenderer::init(fxgl::ProcLoader loader, std::string& error) {
    Impl& m = *impl_;
    const char* missing = nullptr;
    // Has to come first, as every GL call below goes through the loaded pointers. missing is still
    // null when the loader itself was null, which is why the message has a fallback.
    if (!fxgl::Load(loader, &missing)) {
        error = std::string("OpenGL entry point missing: ") + (missing ? missing : "?");
        return false;
    }
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    // Also part of the key for stored programs, so it must be set before the first makeProgram. A
    // driver update that changes the version text thereby leads to fresh programs.
    m.description = str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
    // The marker value can be resolved only now that the renderer's name can be asked for.
    if (m.opt.samples == kSamplesFromDriver) m.opt.samples = DefaultSamples(str(GL_RENDERER));

#ifndef __EMSCRIPTEN__
    GLint binaryFormats = 0;
    // A driver may have the functions and still offer no format. The count stays 0 when either
    // pointer is null, and storing is then off.
    if (glGetProgramBinary && glProgramBinary) glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
    m.binaries = binaryFormats > 0 && !m.opt.programStore.empty();
    m.store = ProgramStore(m.binaries ? m.opt.programStore : std::string());
#endif
    // Comes after the store is set up, so that this program too can be loaded from it.
    m.uiProg = m.makeProgram(gl::shaders::kUiVert, gl::shaders::kUiFrag, error);
    if (!m.uiProg) return false;

    glGenBuffers(1, &m.instanceVbo);
    // The position in this array is the mesh index: drawMeshes draws batches.instances[i] with
    // meshes[i], so reordering it would draw the wrong shapes.
    const gl::MeshData data[gl::kMeshCount] = {gl::MakeBevelledCube(0.47f, 0.075f, true), gl::MakeBevelledCube(0.47f, 0.075f, false),
                                               gl::MakeSphere(16, 24), gl::MakeQuad()};
    for (int i = 0; i < gl::kMeshCount; ++i) {
        GpuMesh& g = m.meshes[i];
        g.cull = i <= static_cast<int>(gl::MeshId::Cube);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        // Bound before the rest because the index buffer binding and the attribute pointers are
        // recorded in the current vertex array.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].vertices.size() * sizeof(gl::MeshVertex)), data[i].vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[i].indices.size() * sizeof(uint16_t)), data[i].indices.data(), GL_STATIC_DRAW);
        const GLsizei st = sizeof(gl::MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, Offset(offsetof(gl::MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, Offset(offsetof(gl::MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, st, Offset(offsetof(gl::MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, st, Offset(offsetof(gl::MeshVertex, kind)));
        // Attributes 4 to 10 advance once for each instance: 4 to 7 are the model matrix, 8 the
        // colour, 9 the accent and 10 the parameters. Their pointers are set in drawMeshes, since
        // they depend on where a mesh's instances start in that frame's buffer.
        for (GLuint a = 4; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.indexCount = static_cast<GLsizei>(data[i].indices.size());
    }

    glGenVertexArrays(1, &m.emptyVao);

    glGenVertexArrays(1, &m.trailVao);
    glGenBuffers(1, &m.trailVbo);
    // The buffer has no storage yet. The pointers record its name and offsets, so they stay valid
    // each time Stream gives the same buffer new storage.
    glBindVertexArray(m.trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.trailVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, across)));

    glGenVertexArrays(1, &m.particleVao);
    glGenBuffers(1, &m.particleQuadVbo);
    glGenBuffers(1, &m.particleVbo);
    glBindVertexArray(m.particleVao);
    // Corners of a unit square around the origin, in the order a four-vertex triangle strip needs:
    // lower left, lower right, upper left, upper right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, m.particleQuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    glEnableVertexAttribArray(1);
    // Four floats starting at position: x, y, z and the size behind them. The divisor of 1 makes
    // them advance for each particle, while the corners advance for each vertex.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), Offset(offsetof(ParticleQuad, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), Offset(offsetof(ParticleQuad, color)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    const GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, color2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, us, Offset(offsetof(UiVertex, params)));
    // Unbound so that later buffer and attribute calls do not change the interface's vertex array
    // by accident.
    glBindVertexArray(0);

    // Stands in where a quad has no picture or no font is loaded, so the samplers have a valid
    // texture to read. The filter must be set, because GL's default one expects mipmaps and this
    // texture has none.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.whiteTex);
    glBindTexture(GL_TEXTURE_2D, m.whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGetIntegerv(GL_MAX_SAMPLES, &m.maxSamples);
    // GL keeps an error flag until it is read, so one check here covers the set-up calls above.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(err) + " while setting up";
        return false;
    }
    m.ready = true;
    return true;
}

// The names are zeroed after deletion, so a second call finds nothing to delete. The size becomes
// 0 x 0, which no drawable frame matches, so the next off-screen frame builds new targets.
void GlRenderer::Impl::destroyTargets() {
    const GLuint fbos[] = {sceneFbo, finalFbo, maskFbo};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    const GLuint rbs[] = {sceneColorRb, sceneMaskRb, sceneDepthRb};
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    const GLuint texs[] = {finalTex, maskTex};
    for (GLuint t : texs)
        if (t) glDeleteTextures(1, &t);
    sceneFbo = finalFbo = maskFbo = sceneColorRb = sceneMaskRb = sceneDepthRb = finalTex = maskTex = 0;
    size = ivec2(0);
}

// Replaces all targets with ones of size s. If a multisampled scene target is refused it starts
// over with no samples; the result tells whether the three frame buffers are complete.
bool GlRenderer::Impl::createTargets(ivec2 s, int wantSamples) {
    destroyTargets();
    // Null data reserves storage without filling it. Clamping keeps samples taken past one edge of
    // the picture from wrapping round to the opposite edge.
    auto makeTex = [&](GLuint& tex, GLenum internal, GLenum format) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), s.x, s.y, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    makeTex(finalTex, GL_RGBA8, GL_RGBA);
    makeTex(maskTex, GL_R8, GL_RED);
    glGenFramebuffers(1, &finalFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTex, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &maskFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskTex, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    made.frameBuffers += 3;
    // Asking for 4 where the driver allows 2 gives 2. A result of 0 selects the branch that draws
    // into the textures directly.
    samples = std::clamp(wantSamples, 0, maxSamples);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glGenRenderbuffers(1, &sceneDepthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb);
    // The attachments of one frame buffer must agree in their sample count, so colour, mask and
    // depth all get the same. drawScene later copies colour and mask into the plain textures.
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, s.x, s.y);
        glGenRenderbuffers(1, &sceneColorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, s.x, s.y);
        glGenRenderbuffers(1, &sceneMaskRb);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneMaskRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_R8, s.x, s.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, sceneMaskRb);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, s.x, s.y);
        // Without multisampling the scene shares the final and mask textures, so drawScene has
        // nothing to copy afterwards.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTex, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, maskTex, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb);
    const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The retry passes 0 samples and so cannot come here again: the recursion goes one level deep.
    // The new call begins by deleting the targets just made.
    if (!sceneOk && samples > 0) {
        Log::Warning("[GlRenderer] multisampling x" + std::to_string(samples) + " is not available; drawing without it");
        return createTargets(s, 0);
    }
    size = s;
    return ok && sceneOk;
}

// Runs from the destructor. Clearing ready at the end makes a repeated call do nothing.
void GlRenderer::Impl::release() {
    if (!ready) return;
    destroyTargets();
    const GLuint progs[] = {presentProg, meshProg, bgProg, outlineProg, trailProg, particleProg, uiProg};
    for (GLuint p : progs)
        if (p) glDeleteProgram(p);
    // GL frees a shader only when no program has it attached any more; the programs were deleted
    // just before.
    for (const auto& [body, stage] : stages) glDeleteShader(stage);
    stages.clear();
    for (auto& g : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    const GLuint vaos[] = {emptyVao, trailVao, particleVao, uiVao};
    for (GLuint v : vaos) glDeleteVertexArrays(1, &v);
    const GLuint bufs[] = {instanceVbo, trailVbo, particleQuadVbo, particleVbo, uiVbo};
    for (GLuint b : bufs) glDeleteBuffers(1, &b);
    glDeleteTextures(1, &whiteTex);
    if (fontTex) glDeleteTextures(1, &fontTex);
    for (auto& [k, s] : sprites) glDeleteTextures(1, &s.texture);
    sprites.clear();
    ready = false;
}

// Grows a stream buffer when needed and uploads the data (orphaning the old storage).
static void Stream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // At least doubles when it grows, so a slowly rising size does not resize the buffer each
    // frame: with 1000 bytes in place, 1200 gives 2000 and 5000 gives 5000.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // New storage of the full capacity lets the driver keep the old block for draws still in
    // progress, instead of waiting for them before the copy below.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// ---------------------------------------------------------------- frame

void GlRenderer::render(const DrawData& d) {
    Impl& m = *impl_;
    if (!m.ready) return;
    const auto t0 = Clock::now();
    // Cleared before the size check, so a frame skipped for an empty window reports zeros and not
    // the last frame's numbers. The counts in made are not reset here.
    m.stats = GlFrameStats{};
    const ivec2 s = d.screenSize;
    if (s.x <= 0 || s.y <= 0) return;
    // Needs both: without a window to present to, even a flat frame goes off-screen, where
    // readPixels() can find it.
    m.direct = m.opt.present && !d.hasCamera;
    // The targets are rebuilt only when the frame's size changes. As direct is tested first, a run
    // of flat frames never creates any.
    if (!m.direct && s != m.size && !m.createTargets(s, m.opt.samples)) {
        Log::Error("[GlRenderer] cannot create the frame buffers");
        return;
    }
    ++m.frame;
    m.frameSize = s;

    if (m.direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, s.x, s.y);
        m.drawFbo = 0;
        m.drawUi(d, true);
    } else {
        m.drawFbo = m.finalFbo;
        m.drawScene(d);
        m.drawUi(d, false);
        // When not presenting, the finished picture simply stays in finalTex.
        if (m.opt.present) {
            // A draw rather than a blit: a software driver makes its blit's shaders afresh in
            // every process, while this one comes from its shader cache.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, s.x, s.y);
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_SCISSOR_TEST);
            if (m.useProgram(m.presentProg, gl::shaders::kFullscreenVert, gl::shaders::kPresentFrag)) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, m.finalTex);
                glUniform1i(glGetUniformLocation(m.presentProg, "uFrame"), 0);
                glBindVertexArray(m.emptyVao);
                // Three vertices with no buffers behind them: a single triangle whose corners the
                // vertex stage has to supply itself.
                glDrawArrays(GL_TRIANGLES, 0, 3);
                glBindVertexArray(0);
                ++m.stats.drawCalls;
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.frameDrawn = true;
    // Asking for errors can make the driver wait, so it is done on frames 1, 121, 241 and so on,
    // and stops after the first one logged.
    if ((m.frame % 120) == 1 && !m.glErrorLogged) {
        if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
            Log::Error("[GlRenderer] OpenGL error " + std::to_string(err) + " while drawing");
            m.glErrorLogged = true;
        }
    }
    // A freed sprite gives no notice, so every 300 frames the textures whose owner has gone are
    // deleted. erase returns the next entry, which is why only the other branch advances.
    if ((m.frame % 300) == 0) {
        for (auto it = m.sprites.begin(); it != m.sprites.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = m.sprites.erase(it);
            } else {
                ++it;
            }
        }
    }
    m.stats.cpuMs = MsSince(t0);
}

// Clears, then draws background, meshes, trails and particles, brings the result into finalTex and
// adds the outline there. On return finalFbo is bound, ready for the interface.
void GlRenderer::Impl::drawScene(const DrawData& d) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, size.x, size.y);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The mask attachment takes part only in the clear and the mesh pass. GL_NONE drops the second
    // output, so background, trails and particles leave no mark in the mask.
    const GLenum colorOnly[2] = {GL_COLOR_ATTACHMENT0, GL_NONE};
    glDrawBuffers(2, both);
    glDisable(GL_SCISSOR_TEST);
    // Clears obey both the scissor box and the depth mask. State left by an earlier pass could
    // otherwise leave part of the old frame, or its whole depth, in place.
    glDepthMask(GL_TRUE);
    const float zero[4] = {0, 0, 0, 0};
    const float one = 1.0f;
    glClearBufferfv(GL_COLOR, 0, zero);
    glClearBufferfv(GL_COLOR, 1, zero);
    glClearBufferfv(GL_DEPTH, 0, &one);

    glDrawBuffers(2, colorOnly);
    drawBackground(d);

    if (d.hasCamera) {
        glDrawBuffers(2, both);
        drawMeshes(d);
        glDrawBuffers(2, colorOnly);
        drawTrails(d);
        drawParticles(d);
    }

    // A multisampled buffer cannot be read as a plain texture, so the blit resolves its samples.
    // Source and target rectangles have to be equal for such a copy.
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++made.blits;
        // With nothing outlined the mask is never read, so its copy is saved. drawMeshes has set
        // the count by now.
        if (stats.outlined > 0) {
            glReadBuffer(GL_COLOR_ATTACHMENT1);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, maskFbo);
            glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            ++made.blits;
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    // finalFbo has no mask attached, so the outline can read maskTex while drawing. In the scene
    // buffer without multisampling the same texture would be source and target at once.
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glViewport(0, 0, size.x, size.y);
    if (stats.outlined > 0) drawOutline();
}

// The gradient over the whole target, which it overwrites.
void GlRenderer::Impl::drawBackground(const DrawData& d) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // If the program cannot be made, the target keeps the transparent black of the clear.
    if (!useProgram(bgProg, gl::shaders::kFullscreenVert, gl::shaders::kBackgroundFrag)) return;
    const vec4 top = d.camera.backgroundTop;
    const vec4 bottom = d.camera.backgroundBottom;
    glUniform4f(glGetUniformLocation(bgProg, "uTop"), top.r, top.g, top.b, top.a);
    glUniform4f(glGetUniformLocation(bgProg, "uBottom"), bottom.r, bottom.g, bottom.b, bottom.a);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// From the program store when it holds this program for this driver; otherwise compiled, and
// then stored.
GLuint GlRenderer::Impl::makeProgram(const char* vs, const char* fs, std::string& error) {
#ifndef __EMSCRIPTEN__
    uint64_t key = 0;
    if (binaries) {
        const char* prefix = FragmentPrefix(fs);
        // Covers everything that shapes the result: driver, version line, shared prefix and both
        // stages. A change to any of them gives another key and so another file, and the old one
        // is no longer looked up.
        key = ProgramStore::Hash(description + "\n" + kVersionLine + (prefix ? prefix : "") + "\n" + vs + "\n" + fs);
        if (auto stored = store.load(key)) {
            const GLuint p = glCreateProgram();
            // The driver may refuse a binary even when the key matches; it says so through the
            // link status, and the program is then compiled as usual.
            glProgramBinary(p, stored->format, stored->bytes.data(), static_cast<GLsizei>(stored->bytes.size()));
            GLint ok = 0;
            glGetProgramiv(p, GL_LINK_STATUS, &ok);
            if (ok) {
                ++made.programs;
                ++made.storedPrograms;
                return p;
            }
            glDeleteProgram(p);
            // Empties the error flags the refused binary may have left. Otherwise init() would
            // take them for a failed set-up, or render() would log them as a drawing error.
            while (glGetError() != GL_NO_ERROR) {
            }
            Log::Warning("[GlRenderer] the driver refused a stored program; compiling it again");
        }
    }
    const GLuint p = Program(stages, vs, fs, error, binaries);
#else
    const GLuint p = Program(stages, vs, fs, error, false);
#endif
    if (!p) return 0;
    ++made.programs;
#ifndef __EMSCRIPTEN__
    GLint length = 0;
    // length stays 0 when storing is off, which skips the whole block; key therefore always has
    // its real value when save() is reached.
    if (binaries) glGetProgramiv(p, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length > 0 && static_cast<size_t>(length) <= ProgramStore::kMaxBytes) {
        StoredProgram s;
        s.bytes.resize(static_cast<size_t>(length));
        GLsizei written = 0;
        GLenum format = 0;
        // The driver may write fewer bytes than it announced. Trimming to written keeps unused
        // zeros out of the file and its hash.
        glGetProgramBinary(p, length, &written, &format, s.bytes.data());
        if (written > 0) {
            s.bytes.resize(static_cast<size_t>(written));
            s.format = format;
            store.save(key, s);
        }
    }
#endif
    return p;
}

// Makes the program the first time it is needed and binds it. Callers skip their pass when this
// returns false, so one broken shader costs one effect and not the whole frame.
bool GlRenderer::Impl::useProgram(GLuint& prog, const char* vs, const char* fs) {
    // A program that failed is not tried again, which would repeat the compile and the log line in
    // every frame.
    if (!prog && !failedPrograms.count(&prog)) {
        std::string error;
        prog = makeProgram(vs, fs, error);
        if (!prog) {
            failedPrograms.insert(&prog);
            Log::Error("[GlRenderer] " + error);
        }
    }
    if (!prog) return false;
    glUseProgram(prog);
    return true;
}

void GlRenderer::Impl::drawMeshes(const DrawData& d) {
    const auto t0 = Clock::now();
    gl::PackMeshBatches(d, batches);
    const size_t total = batches.total();
    // Set before the early return, since drawScene tests the outlined count even when no mesh is
    // drawn.
    stats.outlined = batches.outlined;
    stats.meshInstances = total;
    stats.meshCollectMs = MsSince(t0);
    if (total == 0) {
        stats.meshCpuMs = MsSince(t0);
        return;
    }
    // One upload for every mesh's instances, laid end to end.
    std::vector<gl::InstanceData>& all = instanceUpload;
    all.clear();
    all.reserve(total);
    size_t firsts[gl::kMeshCount];
    for (int i = 0; i < gl::kMeshCount; ++i) {
        // firsts[i] is where mesh i begins in the shared buffer: counts of 3, 0, 2 and 5 give 0,
        // 3, 3 and 5.
        firsts[i] = all.size();
        all.insert(all.end(), batches.instances[static_cast<size_t>(i)].begin(), batches.instances[static_cast<size_t>(i)].end());
    }
    Stream(instanceVbo, instanceCapacity, all.data(), all.size() * sizeof(gl::InstanceData));

    // The outline pass only needs the screen box around the outlined meshes.
    outlineBox = Rect{vec2(1e9f), vec2(-1e9f)};
    if (batches.outlined > 0) {
        const mat4 vpm = d.camera.viewProjection;
        bool behind = false;
        for (const gl::InstanceData& d : all) {
            // A params.y of at least 0.5 marks an outlined instance.
            if (d.params.y < 0.5f) continue;
            const mat4 m = vpm * d.model;
            for (int k = 0; k < 8; ++k) {
                // The three bits of k pick one corner of a unit cube around the origin: k = 5
                // gives (0.5, -0.5, 0.5). The model matrix then takes it to its place, so the box
                // fits only meshes that stay within that cube.
                const vec4 p = m * vec4((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f, 1.0f);
                // At or behind the eye the division by w would blow up or mirror the point. One
                // such corner makes the box unusable, so the whole screen is taken below.
                if (p.w <= 1e-4f) {
                    behind = true;
                    break;
                }
                // From -1..1 to pixels: x / w = 0.5 on a target 800 wide gives (0.25 + 0.5) * 800
                // = 600.
                const vec2 px = (vec2(p) / p.w * 0.5f + 0.5f) * vec2(size);
                outlineBox.min = glm::min(outlineBox.min, px);
                outlineBox.max = glm::max(outlineBox.max, px);
            }
        }
        if (behind) outlineBox = Rect{vec2(0.0f), vec2(size)};
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    glCullFace(GL_BACK);
    if (!useProgram(meshProg, gl::shaders::kMeshVert, gl::shaders::kMeshFrag)) return;
    const mat4 view = d.camera.view, proj = d.camera.projection;
    glUniformMatrix4fv(glGetUniformLocation(meshProg, "uView"), 1, GL_FALSE, &view[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(meshProg, "uProj"), 1, GL_FALSE, &proj[0][0]);
    const vec3 light = glm::normalize(vec3(-0.45f, 0.80f, -0.55f));  // view space: above, left, towards the viewer
    glUniform3f(glGetUniformLocation(meshProg, "uLightDir"), light.x, light.y, light.z);
    // The world's up direction in view space. The zero as fourth component keeps the camera's
    // position out of it.
    const vec3 up = glm::normalize(vec3(view * vec4(0, 1, 0, 0)));
    glUniform3f(glGetUniformLocation(meshProg, "uUp"), up.x, up.y, up.z);

    for (int i = 0; i < gl::kMeshCount; ++i) {
        const size_t count = batches.instances[static_cast<size_t>(i)].size();
        if (count == 0) continue;
        const GpuMesh& g = meshes[i];
        if (g.cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glBindVertexArray(g.vao);
        // glVertexAttribPointer records whichever array buffer is bound at the call, so the
        // instance buffer has to be bound before the pointers below are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // OpenGL 3.3 cannot start an instanced draw at a later instance, so the pointers are moved
        // to the mesh's first one instead.
        const size_t base = firsts[i] * sizeof(gl::InstanceData);
        const GLsizei st = sizeof(gl::InstanceData);
        // A matrix fills four attribute slots, one column in each: locations 4 to 7.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, model) + c * sizeof(vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, accent)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, params)));
        // The null pointer is offset 0 in the index buffer that the mesh's vertex array remembers.
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        ++stats.meshDrawCalls;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    stats.meshCpuMs = MsSince(t0);
}

void GlRenderer::Impl::drawTrails(const DrawData& d) {
    const std::vector<TrailVertex>& trailVerts = d.trails;
    if (trailVerts.empty()) return;
    Stream(trailVbo, trailCapacity, trailVerts.data(), trailVerts.size() * sizeof(TrailVertex));
    glEnable(GL_DEPTH_TEST);
    // Trails are tested against the meshes' depth but write none, so overlapping see-through
    // pieces do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Expects colours already multiplied by their alpha. A colour with alpha 0 adds to what is
    // behind it instead of covering it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!useProgram(trailProg, gl::shaders::kTrailVert, gl::shaders::kTrailFrag)) return;
    const mat4 vp = d.camera.viewProjection;
    glUniformMatrix4fv(glGetUniformLocation(trailProg, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
    glBindVertexArray(trailVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trailVerts.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the four-corner strip once for each particle in a single call. As with the trails, depth
// is tested but not written.
void GlRenderer::Impl::drawParticles(const DrawData& d) {
    const std::vector<ParticleQuad>& particles = d.particles;
    if (particles.empty()) return;
    Stream(particleVbo, particleCapacity, particles.data(), particles.size() * sizeof(ParticleQuad));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!useProgram(particleProg, gl::shaders::kParticleVert, gl::shaders::kParticleFrag)) return;
    const mat4 vp = d.camera.viewProjection;
    glUniformMatrix4fv(glGetUniformLocation(particleProg, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
    // The camera's own axes let the shader spread the corners so that each quad faces the viewer.
    const vec3 right = d.camera.right, up = d.camera.up;
    glUniform3f(glGetUniformLocation(particleProg, "uRight"), right.x, right.y, right.z);
    glUniform3f(glGetUniformLocation(particleProg, "uUpv"), up.x, up.y, up.z);
    glBindVertexArray(particleVao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::drawOutline() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!useProgram(outlineProg, gl::shaders::kFullscreenVert, gl::shaders::kOutlineFrag)) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, maskTex);
    glUniform1i(glGetUniformLocation(outlineProg, "uMask"), 0);
    // The size of one pixel in texture coordinates, so that the shader can step through the mask
    // in pixels.
    glUniform2f(glGetUniformLocation(outlineProg, "uTexel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    // The width is meant for a picture 800 high and scales with it, but never falls below 1.5
    // pixels. A width of 2 at 1920 x 1080 gives 2 * 1080 / 800 = 2.7. In a window taller than 16:9
    // upright the x term is the smaller one and limits the radius.
    const float radius = std::max(1.5f, opt.outlineWidth * static_cast<float>(std::min(size.x * 16 / 9, size.y)) / 800.0f);
    glUniform1f(glGetUniformLocation(outlineProg, "uRadius"), radius);
    // The outline lies outside the meshes, so the box grows by its radius and a few pixels more,
    // or the scissor would cut it off.
    const float margin = radius + 6.0f;
    const ivec2 lo = glm::clamp(ivec2(glm::floor(outlineBox.min - margin)), ivec2(0), size);
    const ivec2 hi = glm::clamp(ivec2(glm::ceil(outlineBox.max + margin)), ivec2(0), size);
    // The box is empty after clamping when every outlined mesh lies off the screen.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glEnable(GL_SCISSOR_TEST);
    // The triangle still covers the whole target; the scissor only saves the mask lookups outside
    // the box.
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    const vec4 c = opt.outlineColor;
    glUniform4f(glGetUniformLocation(outlineProg, "uColor"), c.r, c.g, c.b, c.a);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- user interface

void GlRenderer::Impl::uploadFont(FontAtlas& font) {
    int r0 = 0, r1 = 0;
    if (!font.loaded()) return;
    const int sz = font.size();
    glActiveTexture(GL_TEXTURE0);
    // Atlas rows are packed at one byte a pixel, while GL's default expects rows padded to four
    // bytes; a size not divisible by 4 would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A first upload or a new atlas size needs fresh storage and sends everything; otherwise only
    // the changed rows go.
    if (!fontTex || fontTexSize != sz) {
        if (!fontTex) glGenTextures(1, &fontTex);
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, sz, sz, 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontTexSize = sz;
        // The full upload already holds the changed rows, so the pending range is taken and
        // dropped, which saves sending it again next frame.
        font.takeDirty(r0, r1);
    } else if (font.takeDirty(r0, r1)) {
        glBindTexture(GL_TEXTURE_2D, fontTex);
        // r0 and r1 are both included: rows 10 to 14 are 5 rows, read from byte 10 * sz on.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, r0, sz, r1 - r0 + 1, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data() + static_cast<size_t>(r0) * static_cast<size_t>(sz));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Gives the GL texture for a sprite, uploading it the first time it is seen. The cache owns the
// texture: release() or the sweep in render() deletes it, not the caller.
GLuint GlRenderer::Impl::spriteTexture(const std::shared_ptr<Sprite>& s) {
    // A pixel buffer shorter than width * height * 4 bytes would be read past its end below, so
    // such a sprite counts as one that cannot be drawn.
    if (!s || !s->drawable() || s->pixels().size() < static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4) return 0;
    auto it = sprites.find(s.get());
    if (it != sprites.end()) {
        if (it->second.owner.lock() == s) return it->second.texture;
        glDeleteTextures(1, &it->second.texture);  // a new sprite at a freed one's address
        sprites.erase(it);
    }
    SpriteTexture t;
    t.owner = s;
    ++made.pictures;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Premultiplied, so that filtering never pulls the black of transparent pixels into an edge,
    // and mipmapped, so that icons drawn well below their raster size stay smooth.
    std::vector<uint8_t> pm(s->rgba.begin(), s->rgba.begin() + static_cast<long>(static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4));
    // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 100, where plain division
    // would give 99. The alpha byte itself stays as it is.
    for (size_t i = 0; i < pm.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) pm[i + c] = static_cast<uint8_t>((pm[i + c] * pm[i + 3] + 127) / 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s->width, s->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    s->backendHandle = static_cast<int>(t.texture);
    sprites[s.get()] = t;
    return t.texture;
}

// Turns one quad into six vertices and adds them to the current batch, or to a new one if the
// picture texture changes. Quads are appended in the order given, so later ones are drawn over
// earlier ones.
void GlRenderer::Impl::uiQuad(const UiQuad& q) {
    // A negative index means no picture; one beyond the list is treated the same way.
    const GLuint tex = q.texture >= 0 && static_cast<size_t>(q.texture) < frameTextures.size() ? frameTextures[static_cast<size_t>(q.texture)] : 0;
    if (q.mode == UiMode::Sprite && !tex) return;  // a picture that cannot be uploaded draws nothing
    const vec4 params(q.cornerRadius, static_cast<float>(q.mode), q.fill, q.sdfScale);
    // The shape (for rounded corners and the radial fill) may be larger than the drawn part.
    const Rect& r = q.rect;
    const vec2 c = q.shape.center(), half = q.shape.size() * 0.5f;
    // Grow by a pixel so that the edge's anti-aliasing has room, and widen the uvs to match.
    const float pad = (q.mode == UiMode::Glyph || !q.padEdges) ? 0.0f : 1.0f;
    const Rect g{r.min - vec2(pad), r.max + vec2(pad)};
    // Keeps the division below from dividing by zero for a rect without width or height.
    const vec2 rs = glm::max(r.size(), vec2(1e-6f));
    // Texture coordinates for each pixel: a rect 100 wide with u from 0 to 1 has 0.01, so a pad of
    // one pixel widens the range to -0.01..1.01.
    const vec2 duv = (q.uv1 - q.uv0) / rs;
    const vec2 guv0 = q.uv0 - duv * pad, guv1 = q.uv1 + duv * pad;
    // Solid quads and glyphs (the font sits on its own unit) fit any batch; only a change of
    // picture texture starts a new draw.
    if (uiBatches.empty() || (tex && uiBatches.back().texture && uiBatches.back().texture != tex)) uiBatches.push_back({tex, uiVerts.size(), 0});
    // A batch begun by solid quads or glyphs takes on the first picture that follows. Solid,
    // picture A, glyph, picture B thus makes two batches: the first three together, then B.
    if (tex && !uiBatches.back().texture) uiBatches.back().texture = tex;
    auto v = [&](float x, float y, float u, float w) {
        UiVertex o{};
        o.pos[0] = x;
        o.pos[1] = y;
        o.uv[0] = u;
        o.uv[1] = w;
        std::memcpy(o.color, &q.color[0], sizeof o.color);
        std::memcpy(o.color2, &q.color2[0], sizeof o.color2);
        o.local[0] = x - c.x;
        o.local[1] = y - c.y;
        o.local[2] = half.x;
        o.local[3] = half.y;
        std::memcpy(o.params, &params[0], sizeof o.params);
        uiVerts.push_back(o);
    };
    // uv y runs down the picture (top row first): the rect's top gets uv0.y.
    v(g.min.x, g.min.y, guv0.x, guv1.y);
    v(g.max.x, g.min.y, guv1.x, guv1.y);
    v(g.max.x, g.max.y, guv1.x, guv0.y);
    v(g.min.x, g.min.y, guv0.x, guv1.y);
    v(g.max.x, g.max.y, guv1.x, guv0.y);
    v(g.min.x, g.max.y, guv0.x, guv0.y);
    uiBatches.back().count += 6;
    ++stats.uiQuads;
}

// The background gradient as the first interface quad, drawn by the interface program's backdrop
// mode: opaque, so blending leaves it as it is.
void GlRenderer::Impl::backdropQuad(const DrawData& d) {
    // Runs before any other quad of the frame. The batch has no texture yet, so the quads that
    // follow can still join it.
    if (uiBatches.empty()) uiBatches.push_back({0, uiVerts.size(), 0});
    const vec2 s(frameSize);
    auto v = [&](float x, float y) {
        UiVertex o{};
        o.pos[0] = x;
        o.pos[1] = y;
        std::memcpy(o.color, &d.camera.backgroundTop[0], sizeof o.color);
        std::memcpy(o.color2, &d.camera.backgroundBottom[0], sizeof o.color2);
        // The slot where uiQuad puts the mode; the number must match the one the interface shader
        // tests for its backdrop.
        o.params[1] = 3.0f;
        o.params[2] = 1.0f;
        uiVerts.push_back(o);
    };
    v(0, 0);
    v(s.x, 0);
    v(s.x, s.y);
    v(0, 0);
    v(s.x, s.y);
    v(0, s.y);
    uiBatches.back().count += 6;
    ++stats.uiQuads;
}

// Builds the vertex list for the whole interface, uploads it once and draws it batch by batch into
// drawFbo. A flat frame passes withBackdrop because drawBackground does not run for it.
void GlRenderer::Impl::drawUi(const DrawData& d, bool withBackdrop) {
    if (d.quads.empty() && !withBackdrop) return;
    uiVerts.clear();
    uiBatches.clear();
    frameTextures.clear();
    // A texture that cannot be drawn still takes a place, as 0, because quads refer to their
    // picture by its index in d.textures.
    for (const auto& t : d.textures) frameTextures.push_back(spriteTexture(t));
    if (withBackdrop) backdropQuad(d);
    for (const UiQuad& q : d.quads) uiQuad(q);
    if (uiVerts.empty()) return;
    if (d.font) uploadFont(*d.font);  // glyphs added while laying out this frame

    // Follows the font upload and the sprite uploads, so that every texture the batches name is
    // complete before the first draw.
    Stream(uiVbo, uiCapacity, uiVerts.data(), uiVerts.size() * sizeof(UiVertex));
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glViewport(0, 0, frameSize.x, frameSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Bound without a check, since init() fails when this program cannot be made.
    glUseProgram(uiProg);
    glUniform2f(glGetUniformLocation(uiProg, "uScreen"), static_cast<float>(frameSize.x), static_cast<float>(frameSize.y));
    glUniform1i(glGetUniformLocation(uiProg, "uTex"), 0);
    glUniform1i(glGetUniformLocation(uiProg, "uFont"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTex ? fontTex : whiteTex);
    // Unit 0 is left active, so that the pictures bound in the loop do not replace the font on
    // unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    for (const UiBatch& b : uiBatches) {
        if (b.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : whiteTex);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- read-back

bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    // Needs a frame drawn before; width and height are written only past this point.
    if (!m.ready || !m.frameDrawn || m.frameSize.x <= 0) return false;
    width = m.frameSize.x;
    height = m.frameSize.y;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Before the window is presented its back buffer still holds a direct frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.direct ? 0 : m.finalFbo);
    // The window's buffer and a frame buffer object name their colour sources differently, and
    // each accepts only its own kind.
    glReadBuffer(m.direct ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Also catches an error left over from drawing. The caller's rgba is still untouched here,
    // though width and height are already set.
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first and pictures start at the top: with a height of 3, row 0 is
    // taken from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    // The target's alpha is left over from blending and would make a saved picture partly
    // see-through, so every pixel is made opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Writes the last drawn frame as a PNG. Both failures, no frame and no file, are logged and return
// false.
bool GlRenderer::screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        Log::Error("[GlRenderer] no frame to write to " + path);
        return false;
    }
    // The last argument is the length of a row in bytes; the rows are packed, so it is four bytes
    // for each pixel. A result of 0 means the file was not written.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("[GlRenderer] cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace fx
