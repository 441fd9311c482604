#include "backends/gl/gl_renderer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "backends/gl/meshes.h"
#include "backends/gl/ui_text.h"
#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"

using namespace fxgl;

namespace fx {

namespace {

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Every shader body below compiles as GLSL 3.30 core and as GLSL ES 3.00: only this line changes.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "#version 300 es\n";  // WebGL2
#else
constexpr const char* kVersionLine = "#version 330 core\n";
#endif

// ---------------------------------------------------------------- shaders

constexpr const char* kMeshVs = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aKind;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iAccent;
layout(location = 10) in vec4 iParams;
uniform mat4 uView;
uniform mat4 uProj;
out vec3 vNormal;
out vec3 vViewPos;
out vec2 vUv;
flat out float vKind;
out vec4 vColor;
out vec4 vAccent;
out vec4 vParams;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 vp = uView * (m * vec4(aPos, 1.0));
    vViewPos = vp.xyz;
    vNormal = mat3(uView) * (mat3(m) * aNormal);
    vUv = aUv;
    vKind = aKind;
    vColor = iColor;
    vAccent = iAccent;
    vParams = iParams;
    gl_Position = uProj * vp;
}
)";

constexpr const char* kMeshFs = R"(
precision highp float;
in vec3 vNormal;
in vec3 vViewPos;
in vec2 vUv;
flat in float vKind;
in vec4 vColor;
in vec4 vAccent;
in vec4 vParams;
uniform vec3 uLightDir;
uniform vec3 uUp;
layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oMask;

float sdBox(vec2 p, vec2 b, float r) {
    vec2 d = abs(p) - (b - vec2(r));
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
// An upward triangle: tip at y = t, base at y = b, half width w at the base.
float sdHead(vec2 p, float t, float b, float w) {
    p.x = abs(p.x);
    vec2 n = normalize(vec2(t - b, w));
    return max(dot(p - vec2(0.0, t), n), b - p.y);
}
float markDistance(vec2 p, float kind) {
    if (kind < 1.5) {  // side face: the arrow along +y
        float head = sdHead(p, 0.80, 0.02, 0.56);
        float shaft = sdBox(p - vec2(0.0, -0.32), vec2(0.18, 0.42), 0.07);
        return min(head, shaft);
    }
    if (kind < 2.5) {  // the face the arrow points out of: a dot in a ring
        float r = length(p);
        float dot_ = r - 0.28;
        float ring = abs(r - 0.64) - 0.09;
        return min(dot_, ring);
    }
    // the face it points away from: a cross
    vec2 q = vec2(p.x + p.y, p.x - p.y) * 0.70710678;
    return min(sdBox(q, vec2(0.60, 0.11), 0.08), sdBox(q, vec2(0.11, 0.60), 0.08));
}

void main() {
    vec3 N = normalize(vNormal);
    vec3 V = normalize(-vViewPos);
    vec3 albedo = vColor.rgb;
    if (vKind > 0.5) {
        float d = markDistance(vUv, vKind);
        float w = max(fwidth(d), 1e-4);
        float a = 1.0 - smoothstep(-w, w, d);
        albedo = mix(albedo, vAccent.rgb, a * vAccent.a);
    }
    // Soft studio light: sky and ground fill, one wrapped key light, gentle highlight and rim.
    float hemi = dot(N, uUp) * 0.5 + 0.5;
    vec3 ambient = mix(vec3(0.62, 0.60, 0.68), vec3(1.0, 1.0, 1.04), hemi);
    float ndl = dot(N, uLightDir);
    float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 H = normalize(uLightDir + V);
    float spec = pow(max(dot(N, H), 0.0), 40.0) * 0.22;
    float rim = pow(1.0 - max(dot(N, V), 0.0), 3.0) * 0.10;
    // Faces darken a little towards their edges, as soft plastic does in the crevices.
    float edge = max(abs(vUv.x), abs(vUv.y));
    float cavity = mix(1.0, 0.86, smoothstep(0.55, 1.0, edge));
    vec3 col = albedo * cavity * (0.52 * ambient + 0.58 * diffuse * vec3(1.0, 0.98, 0.94));
    col += vec3(spec + rim);
    col += vColor.rgb * vParams.x;
    oColor = vec4(col, 1.0);
    oMask = vec4(vParams.y, 0.0, 0.0, 1.0);
}
)";

constexpr const char* kFullscreenVs = R"(
precision highp float;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBackgroundFs = R"(
precision highp float;
in vec2 vUv;
uniform vec4 uTop;
uniform vec4 uBottom;
layout(location = 0) out vec4 oColor;
void main() {
    float t = smoothstep(0.0, 1.0, vUv.y);
    vec3 c = mix(uBottom.rgb, uTop.rgb, t);
    // A soft light pool behind the cluster, and dither against banding.
    float glow = 1.0 - clamp(length((vUv - vec2(0.5, 0.55)) * vec2(1.0, 0.8)) * 1.35, 0.0, 1.0);
    c += vec3(0.05, 0.05, 0.045) * glow * glow;
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    c += (n - 0.5) / 255.0;
    oColor = vec4(c, 1.0);
}
)";

// Outside the outlined silhouette: a thin dark rim against it, the coloured band, a soft glow.
constexpr const char* kOutlineFs = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uRadius;
uniform vec4 uColor;
layout(location = 0) out vec4 oColor;
float ring(float r) {
    float o = 0.0;
    for (int i = 0; i < 16; ++i) {
        float a = float(i) * 0.39269908;
        o = max(o, texture(uMask, vUv + vec2(cos(a), sin(a)) * uTexel * r).r);
    }
    return o;
}
void main() {
    float c = texture(uMask, vUv).r;
    if (c > 0.999) discard;
    float rim = max(ring(0.75), ring(1.5));
    float band = max(ring(uRadius * 0.55), ring(uRadius));
    float glow = ring(uRadius + 3.0);
    vec4 col = vec4(uColor.rgb, 1.0) * glow * 0.35;
    col = mix(col, vec4(uColor.rgb, 1.0), band);
    col = mix(col, vec4(0.10, 0.08, 0.06, 1.0), rim * 0.85);
    oColor = col * (1.0 - c) * uColor.a;
}
)";

constexpr const char* kTrailVs = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProj;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = aAcross;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kTrailFs = R"(
precision highp float;
in vec4 vColor;
in float vAcross;
layout(location = 0) out vec4 oColor;
void main() {
    float a = vColor.a * (1.0 - vAcross * vAcross);
    oColor = vec4(vColor.rgb * a, a);
}
)";

constexpr const char* kParticleVs = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUpv;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 p = iPosSize.xyz + (uRight * aCorner.x + uUpv * aCorner.y) * iPosSize.w;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

constexpr const char* kParticleFs = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    float d = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    vec3 c = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.5, d)) * 0.45);
    oColor = vec4(c * a, a);
}
)";

constexpr const char* kUiVs = R"(
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec4 aLocal;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vLocal;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vLocal = aLocal;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 solid, 1 sprite (premultiplied, unit 0), 2 glyph (distance field, unit 1). Local xy is
// the pixel from the shape's centre, zw its half size.
constexpr const char* kUiFs = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vLocal;
in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2D uFont;
layout(location = 0) out vec4 oColor;
float sdRound(vec2 p, vec2 b, float r) {
    vec2 d = abs(p) - (b - vec2(r));
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}
void main() {
    float mode = vParams.y;
    if (mode > 1.5) {
        float s = texture(uFont, vUv).r;
        float dist = (s - 0.50196) * vParams.w;
        float fill = clamp(dist + 0.5, 0.0, 1.0);
        float outl = clamp(dist + vParams.z + 0.5, 0.0, 1.0);
        vec4 f = vec4(vColor.rgb, 1.0) * vColor.a * fill;
        vec4 o = vec4(vColor2.rgb, 1.0) * vColor2.a * outl;
        oColor = f + o * (1.0 - f.a);
        return;
    }
    float r = min(vParams.x, min(vLocal.z, vLocal.w));
    float cover = clamp(0.5 - sdRound(vLocal.xy, vLocal.zw, r), 0.0, 1.0);
    if (vParams.z < 0.9999) {  // radial fill from the bottom, clockwise
        float ang = atan(-vLocal.x, -vLocal.y);
        if (ang < 0.0) ang += 6.2831853;
        if (ang / 6.2831853 > vParams.z) cover = 0.0;
    }
    if (mode > 0.5) {
        oColor = texture(uTex, vUv) * vec4(vColor.rgb * vColor.a, vColor.a) * cover;
        return;
    }
    float a = vColor.a * cover;
    oColor = vec4(vColor.rgb * a, a);
}
)";

GLuint Compile(GLenum type, const char* body, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* parts[2] = {kVersionLine, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Program(const char* vs, const char* fs, std::string& error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    bool cull = true;
};

struct TrailVertex {
    float pos[3];
    float color[4];
    float across;
};

struct ParticleInstance {
    float posSize[4];
    float color[4];
};

struct UiVertex {
    float pos[2];
    float uv[2];
    float color[4];
    float color2[4];
    float local[4];
    float params[4];
};

struct UiBatch {
    GLuint texture;
    size_t first, count;
};

struct SpriteTexture {
    std::weak_ptr<Sprite> owner;
    GLuint texture = 0;
};

}  // namespace

struct GlRenderer::Impl {
    App& app;
    GlRendererOptions opt;
    bool ready = false;
    GlFrameStats stats;
    std::string description;

    GLuint meshProg = 0, bgProg = 0, outlineProg = 0, trailProg = 0, particleProg = 0, uiProg = 0;
    GpuMesh meshes[gl::kMeshCount];
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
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
    int samples = 0, maxSamples = 0;
    GLuint sceneFbo = 0, sceneColorRb = 0, sceneMaskRb = 0, sceneDepthRb = 0;
    GLuint finalFbo = 0, finalTex = 0;
    GLuint maskFbo = 0, maskTex = 0;
    bool frameDrawn = false;
    bool glErrorLogged = false;

    gl::MeshBatches batches;
    Rect outlineBox;
    std::vector<gl::InstanceData> instanceUpload;
    std::vector<TrailVertex> trailVerts;
    std::vector<ParticleInstance> particles;
    std::vector<UiVertex> uiVerts;
    std::vector<UiBatch> uiBatches;
    std::vector<gl::PlacedGlyph> glyphs;
    gl::FontAtlas font;
    bool fontTried = false;
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    int64_t frame = 0;

    explicit Impl(App& a, GlRendererOptions o) : app(a), opt(std::move(o)) {}
    ~Impl() { release(); }

    void release();
    bool createTargets(ivec2 s, int wantSamples);
    void destroyTargets();
    void drawScene(Scene& scene, Camera* cam);
    void drawMeshes(Camera& cam);
    void drawTrails(Scene& scene, Camera& cam);
    void drawParticles(Scene& scene, Camera& cam);
    void drawOutline();
    void drawUi(Scene& scene);
    void uiNode(Node* n, const Canvas* canvas, float scale);
    void uiImage(const Image& img, const Rect& px, float scale);
    void uiText(const Text& txt, const Rect& px, float scale);
    void uiQuad(GLuint tex, const Rect& r, vec2 uv0, vec2 uv1, const vec4& color, const vec4& color2, const vec4& params, const Rect* shape = nullptr,
                bool pad = true);
    GLuint spriteTexture(const std::shared_ptr<Sprite>& s);
    std::vector<SpriteQuad> spriteQuads;
    void ensureFont();
    void uploadFont();
};

// ---------------------------------------------------------------- set-up

GlRenderer::GlRenderer(App& app, GlRendererOptions options) : impl_(std::make_unique<Impl>(app, std::move(options))) {}
GlRenderer::~GlRenderer() = default;

bool IsSoftwareRenderer(const std::string& name) {
    std::string n = name;
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "basic render"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

int DefaultSamples(const std::string& name) { return IsSoftwareRenderer(name) ? 0 : 4; }

int GlRenderer::samples() const { return impl_->samples; }
bool GlRenderer::canDraw(uint32_t codepoint) {
    impl_->ensureFont();
    return !impl_->font.loaded() || impl_->font.has(codepoint);
}
const GlFrameStats& GlRenderer::stats() const { return impl_->stats; }
std::string GlRenderer::describe() const { return impl_->description; }
void GlRenderer::setOutline(const vec4& color, float width) {
    impl_->opt.outlineColor = color;
    impl_->opt.outlineWidth = width;
}

bool GlRenderer::init(fxgl::ProcLoader loader, std::string& error) {
    Impl& m = *impl_;
    const char* missing = nullptr;
    if (!fxgl::Load(loader, &missing)) {
        error = std::string("OpenGL entry point missing: ") + (missing ? missing : "?");
        return false;
    }
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    m.description = str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
    if (m.opt.samples == kSamplesFromDriver) m.opt.samples = DefaultSamples(str(GL_RENDERER));

    struct P {
        GLuint* out;
        const char* vs;
        const char* fs;
    } progs[] = {{&m.meshProg, kMeshVs, kMeshFs},         {&m.bgProg, kFullscreenVs, kBackgroundFs},
                 {&m.outlineProg, kFullscreenVs, kOutlineFs}, {&m.trailProg, kTrailVs, kTrailFs},
                 {&m.particleProg, kParticleVs, kParticleFs}, {&m.uiProg, kUiVs, kUiFs}};
    for (auto& p : progs) {
        *p.out = Program(p.vs, p.fs, error);
        if (!*p.out) return false;
    }

    glGenBuffers(1, &m.instanceVbo);
    const gl::MeshData data[gl::kMeshCount] = {gl::MakeBevelledCube(0.47f, 0.075f, true), gl::MakeBevelledCube(0.47f, 0.075f, false),
                                               gl::MakeSphere(16, 24), gl::MakeQuad()};
    for (int i = 0; i < gl::kMeshCount; ++i) {
        GpuMesh& g = m.meshes[i];
        g.cull = i <= static_cast<int>(gl::MeshId::Cube);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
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
        for (GLuint a = 4; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        g.indexCount = static_cast<GLsizei>(data[i].indices.size());
    }

    glGenVertexArrays(1, &m.emptyVao);

    glGenVertexArrays(1, &m.trailVao);
    glGenBuffers(1, &m.trailVbo);
    glBindVertexArray(m.trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.trailVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), Offset(offsetof(TrailVertex, across)));

    glGenVertexArrays(1, &m.particleVao);
    glGenBuffers(1, &m.particleQuadVbo);
    glGenBuffers(1, &m.particleVbo);
    glBindVertexArray(m.particleVao);
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, m.particleQuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, Offset(0));
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(offsetof(ParticleInstance, posSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(offsetof(ParticleInstance, color)));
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
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.whiteTex);
    glBindTexture(GL_TEXTURE_2D, m.whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGetIntegerv(GL_MAX_SAMPLES, &m.maxSamples);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(err) + " while setting up";
        return false;
    }
    m.ready = true;
    return true;
}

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

bool GlRenderer::Impl::createTargets(ivec2 s, int wantSamples) {
    destroyTargets();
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

    samples = std::clamp(wantSamples, 0, maxSamples);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glGenRenderbuffers(1, &sceneDepthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb);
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
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTex, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, maskTex, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb);
    const bool sceneOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!sceneOk && samples > 0) {
        Log::Warning("[GlRenderer] multisampling x" + std::to_string(samples) + " is not available; drawing without it");
        return createTargets(s, 0);
    }
    size = s;
    return ok && sceneOk;
}

void GlRenderer::Impl::release() {
    if (!ready) return;
    destroyTargets();
    const GLuint progs[] = {meshProg, bgProg, outlineProg, trailProg, particleProg, uiProg};
    for (GLuint p : progs)
        if (p) glDeleteProgram(p);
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
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// ---------------------------------------------------------------- frame

void GlRenderer::render(Scene& scene) {
    Impl& m = *impl_;
    if (!m.ready) return;
    const auto t0 = Clock::now();
    m.stats = GlFrameStats{};
    const ivec2 s = m.app.screenSize();
    if (s.x <= 0 || s.y <= 0) return;
    if (s != m.size && !m.createTargets(s, m.opt.samples)) {
        Log::Error("[GlRenderer] cannot create the frame buffers");
        return;
    }
    ++m.frame;

    Camera* cam = nullptr;
    for (Camera* c : scene.registry<Camera>())
        if (c->isMain && c->isActiveAndEnabled()) {
            cam = c;
            break;
        }
    m.drawScene(scene, cam);
    m.drawUi(scene);

    if (m.opt.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.finalFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, s.x, s.y, 0, 0, s.x, s.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++m.stats.drawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.frameDrawn = true;
    if ((m.frame % 120) == 1 && !m.glErrorLogged) {
        if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
            Log::Error("[GlRenderer] OpenGL error " + std::to_string(err) + " while drawing");
            m.glErrorLogged = true;
        }
    }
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

void GlRenderer::Impl::drawScene(Scene& scene, Camera* cam) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, size.x, size.y);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    const GLenum colorOnly[2] = {GL_COLOR_ATTACHMENT0, GL_NONE};
    glDrawBuffers(2, both);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const float zero[4] = {0, 0, 0, 0};
    const float one = 1.0f;
    glClearBufferfv(GL_COLOR, 0, zero);
    glClearBufferfv(GL_COLOR, 1, zero);
    glClearBufferfv(GL_DEPTH, 0, &one);

    // Background gradient.
    glDrawBuffers(2, colorOnly);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(bgProg);
    const vec4 top = cam ? cam->backgroundTop : vec4(0.93f, 0.95f, 0.99f, 1.0f);
    const vec4 bottom = cam ? cam->backgroundBottom : vec4(0.80f, 0.86f, 0.96f, 1.0f);
    glUniform4f(glGetUniformLocation(bgProg, "uTop"), top.r, top.g, top.b, top.a);
    glUniform4f(glGetUniformLocation(bgProg, "uBottom"), bottom.r, bottom.g, bottom.b, bottom.a);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;

    if (cam) {
        glDrawBuffers(2, both);
        drawMeshes(*cam);
        glDrawBuffers(2, colorOnly);
        drawTrails(scene, *cam);
        drawParticles(scene, *cam);
    }

    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (stats.outlined > 0) {
            glReadBuffer(GL_COLOR_ATTACHMENT1);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, maskFbo);
            glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glViewport(0, 0, size.x, size.y);
    if (stats.outlined > 0) drawOutline();
}

void GlRenderer::Impl::drawMeshes(Camera& cam) {
    const auto t0 = Clock::now();
    gl::CollectMeshBatches(*cam.node()->scene(), cam, batches);
    const size_t total = batches.total();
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
        firsts[i] = all.size();
        all.insert(all.end(), batches.instances[static_cast<size_t>(i)].begin(), batches.instances[static_cast<size_t>(i)].end());
    }
    Stream(instanceVbo, instanceCapacity, all.data(), all.size() * sizeof(gl::InstanceData));

    // The outline pass only needs the screen box around the outlined meshes.
    outlineBox = Rect{vec2(1e9f), vec2(-1e9f)};
    if (batches.outlined > 0) {
        const mat4 vpm = cam.viewProjection();
        bool behind = false;
        for (const gl::InstanceData& d : all) {
            if (d.params.y < 0.5f) continue;
            const mat4 m = vpm * d.model;
            for (int k = 0; k < 8; ++k) {
                const vec4 p = m * vec4((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f, 1.0f);
                if (p.w <= 1e-4f) {
                    behind = true;
                    break;
                }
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
    glUseProgram(meshProg);
    const mat4 view = cam.view(), proj = cam.projection();
    glUniformMatrix4fv(glGetUniformLocation(meshProg, "uView"), 1, GL_FALSE, &view[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(meshProg, "uProj"), 1, GL_FALSE, &proj[0][0]);
    const vec3 light = glm::normalize(vec3(-0.45f, 0.80f, -0.55f));  // view space: above, left, towards the viewer
    glUniform3f(glGetUniformLocation(meshProg, "uLightDir"), light.x, light.y, light.z);
    const vec3 up = glm::normalize(vec3(view * vec4(0, 1, 0, 0)));
    glUniform3f(glGetUniformLocation(meshProg, "uUp"), up.x, up.y, up.z);

    for (int i = 0; i < gl::kMeshCount; ++i) {
        const size_t count = batches.instances[static_cast<size_t>(i)].size();
        if (count == 0) continue;
        const GpuMesh& g = meshes[i];
        if (g.cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t base = firsts[i] * sizeof(gl::InstanceData);
        const GLsizei st = sizeof(gl::InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, model) + c * sizeof(vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, accent)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, st, Offset(base + offsetof(gl::InstanceData, params)));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        ++stats.meshDrawCalls;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    stats.meshCpuMs = MsSince(t0);
}

void GlRenderer::Impl::drawTrails(Scene& scene, Camera& cam) {
    trailVerts.clear();
    const vec3 camPos = cam.node()->position();
    const double now = app.time().unscaledTime;
    for (const TrailRenderer* t : scene.registry<TrailRenderer>()) {
        if (!t->isActiveAndEnabled() || t->points.size() < 2) continue;
        const auto& pts = t->points;
        const size_t n = pts.size();
        const float life = std::max(t->time, 1e-3f);
        auto vertex = [&](const vec3& p, float a, float across) {
            trailVerts.push_back({{p.x, p.y, p.z}, {t->color.r, t->color.g, t->color.b, t->color.a * a}, across});
        };
        std::vector<vec3> left(n), right(n);
        std::vector<float> alpha(n);
        for (size_t i = 0; i < n; ++i) {
            const vec3 p = pts[i].position;
            const vec3 dir = glm::normalize((i + 1 < n ? pts[i + 1].position : p) - (i > 0 ? pts[i - 1].position : p) + vec3(1e-6f));
            vec3 side = glm::cross(dir, camPos - p);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : vec3(0, 1, 0);
            // Newest point is full width and opacity; older points taper with their age.
            const float age = static_cast<float>(std::clamp((now - pts[i].time) / life, 0.0, 1.0));
            const float along = static_cast<float>(i) / static_cast<float>(n - 1);
            const float f = std::min(1.0f - age, along);
            const float w = t->width * 0.5f * std::max(f, 0.0f);
            left[i] = p - side * w;
            right[i] = p + side * w;
            alpha[i] = std::max(f, 0.0f);
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            vertex(left[i], alpha[i], -1.0f);
            vertex(right[i], alpha[i], 1.0f);
            vertex(right[i + 1], alpha[i + 1], 1.0f);
            vertex(left[i], alpha[i], -1.0f);
            vertex(right[i + 1], alpha[i + 1], 1.0f);
            vertex(left[i + 1], alpha[i + 1], -1.0f);
        }
    }
    if (trailVerts.empty()) return;
    Stream(trailVbo, trailCapacity, trailVerts.data(), trailVerts.size() * sizeof(TrailVertex));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(trailProg);
    const mat4 vp = cam.viewProjection();
    glUniformMatrix4fv(glGetUniformLocation(trailProg, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
    glBindVertexArray(trailVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trailVerts.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::drawParticles(Scene& scene, Camera& cam) {
    particles.clear();
    for (const ParticleBurst* b : scene.registry<ParticleBurst>()) {
        if (!b->isActiveAndEnabled()) continue;
        for (const auto& p : b->particles) {
            const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            const float size = p.size * (1.0f - 0.6f * t);
            const float a = p.color.a * (1.0f - t * t);
            particles.push_back({{p.position.x, p.position.y, p.position.z, size}, {p.color.r, p.color.g, p.color.b, a}});
        }
    }
    if (particles.empty()) return;
    Stream(particleVbo, particleCapacity, particles.data(), particles.size() * sizeof(ParticleInstance));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(particleProg);
    const mat4 vp = cam.viewProjection();
    glUniformMatrix4fv(glGetUniformLocation(particleProg, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
    const vec3 right = cam.node()->right(), up = cam.node()->up();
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
    glUseProgram(outlineProg);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, maskTex);
    glUniform1i(glGetUniformLocation(outlineProg, "uMask"), 0);
    glUniform2f(glGetUniformLocation(outlineProg, "uTexel"), 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    const float radius = std::max(1.5f, opt.outlineWidth * static_cast<float>(std::min(size.x * 16 / 9, size.y)) / 800.0f);
    glUniform1f(glGetUniformLocation(outlineProg, "uRadius"), radius);
    const float margin = radius + 6.0f;
    const ivec2 lo = glm::clamp(ivec2(glm::floor(outlineBox.min - margin)), ivec2(0), size);
    const ivec2 hi = glm::clamp(ivec2(glm::ceil(outlineBox.max + margin)), ivec2(0), size);
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glEnable(GL_SCISSOR_TEST);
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

void GlRenderer::Impl::ensureFont() {
    if (fontTried) return;
    fontTried = true;
    if (!opt.fontPaths.empty()) {
        for (const auto& p : opt.fontPaths) font.addFace({p});
        return;
    }
    // Latin letters, then the CJK font (which has no Latin letters of its own).
    const std::string root = app.assets().root();
    // The assets hold them cut to the characters the game shows; without them, the system's.
    font.addFace({root + "Fonts/FlyoutLatin.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    font.addFace({root + "Fonts/FlyoutCjk.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
}

void GlRenderer::Impl::uploadFont() {
    int r0 = 0, r1 = 0;
    if (!font.loaded()) return;
    const int sz = font.size();
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!fontTex || fontTexSize != sz) {
        if (!fontTex) glGenTextures(1, &fontTex);
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, sz, sz, 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontTexSize = sz;
        font.takeDirty(r0, r1);
    } else if (font.takeDirty(r0, r1)) {
        glBindTexture(GL_TEXTURE_2D, fontTex);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, r0, sz, r1 - r0 + 1, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data() + static_cast<size_t>(r0) * static_cast<size_t>(sz));
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GLuint GlRenderer::Impl::spriteTexture(const std::shared_ptr<Sprite>& s) {
    if (!s || s->width <= 0 || s->height <= 0 || s->rgba.size() < static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4) return 0;
    auto it = sprites.find(s.get());
    if (it != sprites.end()) {
        if (it->second.owner.lock() == s) return it->second.texture;
        glDeleteTextures(1, &it->second.texture);  // a new sprite at a freed one's address
        sprites.erase(it);
    }
    SpriteTexture t;
    t.owner = s;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Premultiplied, so that filtering never pulls the black of transparent pixels into an edge,
    // and mipmapped, so that icons drawn well below their raster size stay smooth.
    std::vector<uint8_t> pm(s->rgba.begin(), s->rgba.begin() + static_cast<long>(static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4));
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

void GlRenderer::Impl::uiQuad(GLuint tex, const Rect& r, vec2 uv0, vec2 uv1, const vec4& color, const vec4& color2, const vec4& params,
                              const Rect* shape, bool padEdges) {
    // The shape (for rounded corners and the radial fill) may be larger than the drawn part.
    const Rect sh = shape ? *shape : r;
    const vec2 c = sh.center(), half = sh.size() * 0.5f;
    // Grow by a pixel so that the edge's anti-aliasing has room, and widen the uvs to match.
    const float pad = (params.y > 1.5f || !padEdges) ? 0.0f : 1.0f;
    const Rect g{r.min - vec2(pad), r.max + vec2(pad)};
    const vec2 rs = glm::max(r.size(), vec2(1e-6f));
    const vec2 duv = (uv1 - uv0) / rs;
    const vec2 guv0 = uv0 - duv * pad, guv1 = uv1 + duv * pad;
    // Solid quads and glyphs (the font sits on its own unit) fit any batch; only a change of
    // picture texture starts a new draw.
    if (uiBatches.empty() || (tex && uiBatches.back().texture && uiBatches.back().texture != tex)) uiBatches.push_back({tex, uiVerts.size(), 0});
    if (tex && !uiBatches.back().texture) uiBatches.back().texture = tex;
    auto v = [&](float x, float y, float u, float w) {
        UiVertex q{};
        q.pos[0] = x;
        q.pos[1] = y;
        q.uv[0] = u;
        q.uv[1] = w;
        std::memcpy(q.color, &color[0], sizeof q.color);
        std::memcpy(q.color2, &color2[0], sizeof q.color2);
        q.local[0] = x - c.x;
        q.local[1] = y - c.y;
        q.local[2] = half.x;
        q.local[3] = half.y;
        std::memcpy(q.params, &params[0], sizeof q.params);
        uiVerts.push_back(q);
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

void GlRenderer::Impl::uiImage(const Image& img, const Rect& pxIn, float scale) {
    const float alpha = img.effectiveAlpha();
    if (alpha <= 0.0f) return;
    vec4 color = img.color;
    color.a = alpha;
    Rect px = pxIn;
    auto fitAspect = [&](float w, float h) {
        if (!img.preserveAspect || w <= 0.0f || h <= 0.0f) return;
        const float aspect = w / h;
        vec2 sz = px.size();
        if (sz.x / std::max(sz.y, 1e-6f) > aspect) sz.x = sz.y * aspect;
        else sz.y = sz.x / aspect;
        const vec2 c = px.center();
        px = Rect{c - sz * 0.5f, c + sz * 0.5f};
    };
    const float radialFill = (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360) ? std::clamp(img.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!img.spriteName().empty()) {
        // A named sprite draws from its atlas page, or not at all while it is missing.
        const SpriteFrame* f = img.spriteFrame();
        const SpriteAtlas* atlas = img.atlas();
        if (!f || !atlas || radialFill <= 0.0f) return;
        const size_t pageIndex = static_cast<size_t>(f->page);
        if (pageIndex >= atlas->pages.size()) return;
        const GLuint tex = spriteTexture(atlas->pages[pageIndex]);
        if (!tex) return;
        if (img.type != ImageType::Sliced) fitAspect(static_cast<float>(f->w), static_cast<float>(f->h));
        spriteQuads.clear();
        BuildSpriteQuads(*f, atlas->pageSizes[pageIndex], img.type, img.fillMethod, img.fillAmount, px, scale / atlas->pixelsPerUnit, spriteQuads);
        const vec4 params(img.cornerRadius * scale, 1.0f, radialFill, 0.0f);
        for (const SpriteQuad& q : spriteQuads) uiQuad(tex, Rect{q.min, q.max}, q.uv0, q.uv1, color, vec4(0.0f), params, &px, false);
        return;
    }
    GLuint tex = 0;
    float mode = 0.0f;
    if (img.sprite) {
        tex = spriteTexture(img.sprite);
        if (tex) {
            mode = 1.0f;
            fitAspect(static_cast<float>(img.sprite->width), static_cast<float>(img.sprite->height));
        }
    }
    Rect drawn = px;
    vec2 uv0(0.0f), uv1(1.0f);
    if (img.type == ImageType::Filled) {
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (img.fillMethod == FillMethod::Horizontal) {
            drawn.max.x = px.min.x + px.size().x * f;
            uv1.x = f;
        } else if (img.fillMethod == FillMethod::Vertical) {
            drawn.max.y = px.min.y + px.size().y * f;
            uv0.y = 1.0f - f;
        }
    }
    uiQuad(tex, drawn, uv0, uv1, color, vec4(0.0f), vec4(img.cornerRadius * scale, mode, radialFill, 0.0f), &px);
}

void GlRenderer::Impl::uiText(const Text& txt, const Rect& px, float scale) {
    const float alpha = txt.effectiveAlpha();
    if (alpha <= 0.0f || txt.text.empty()) return;
    ensureFont();
    if (!font.loaded()) return;
    vec4 base = txt.color;
    base.a = alpha;
    const auto chars = gl::ParseRichText(txt.text, base, txt.richText);
    const float pixelSize = txt.fontSize * scale;
    glyphs.clear();
    gl::LayoutText(font, chars, pixelSize, px, txt.alignment, glyphs);
    if (glyphs.empty()) return;
    const float k = pixelSize / gl::FontAtlas::kBasePixels;
    const float sdfScale = 255.0f / gl::FontAtlas::kDistScale * k;
    const float maxWidth = static_cast<float>(gl::FontAtlas::kPadding) * k - 1.0f;
    const float outline = std::clamp(txt.outlineWidth * scale, 0.0f, std::max(maxWidth, 0.0f));
    const float groupAlpha = txt.color.a > 0.0f ? alpha / txt.color.a : alpha;
    const GLuint tex = 0;  // the glyph atlas stays bound on its own unit
    // Underlay (drop shadow) first, then the letters with their outline.
    if (txt.underlayColor.a > 0.0f) {
        vec4 u = txt.underlayColor;
        u.a *= groupAlpha;
        const vec2 off = txt.underlayOffset * scale;
        for (const auto& g : glyphs)
            uiQuad(tex, Rect{g.min + off, g.max + off}, g.uvMin, g.uvMax, u, u, vec4(0, 2, outline, sdfScale));
    }
    vec4 oc = txt.outlineColor;
    oc.a *= groupAlpha;
    if (outline <= 0.0f) oc = vec4(0.0f);
    for (const auto& g : glyphs)
        uiQuad(tex, Rect{g.min, g.max}, g.uvMin, g.uvMax, g.color, oc, vec4(0, 2, outline, sdfScale));
}

void GlRenderer::Impl::uiNode(Node* n, const Canvas* canvas, float scaleFactor) {
    if (!n->activeSelf()) return;
    if (n != canvas->node() && n->getComponent<Canvas>()) return;  // drawn in its own order
    if (auto* rt = n->getComponent<RectTransform>()) {
        const Rect wr = rt->worldRect();
        const Rect px{wr.min * scaleFactor, wr.max * scaleFactor};
        const float scale = scaleFactor * rt->accumulatedScale();
        for (const auto& c : n->components()) {
            if (!c->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(c.get())) uiImage(*img, px, scale);
            else if (auto* txt = dynamic_cast<const Text*>(c.get())) uiText(*txt, px, scale);
        }
    }
    for (size_t i = 0; i < n->childCount(); ++i) uiNode(n->child(i), canvas, scaleFactor);
}

void GlRenderer::Impl::drawUi(Scene& scene) {
    const std::vector<const Canvas*> canvases = Canvas::DrawOrder(scene);
    if (canvases.empty()) return;
    uiVerts.clear();
    uiBatches.clear();
    ensureFont();
    for (const Canvas* c : canvases) uiNode(c->node(), c, c->scaleFactor());
    if (uiVerts.empty()) return;
    uploadFont();  // glyphs added while laying out this frame

    Stream(uiVbo, uiCapacity, uiVerts.data(), uiVerts.size() * sizeof(UiVertex));
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProg);
    glUniform2f(glGetUniformLocation(uiProg, "uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(glGetUniformLocation(uiProg, "uTex"), 0);
    glUniform1i(glGetUniformLocation(uiProg, "uFont"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTex ? fontTex : whiteTex);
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
    if (!m.ready || !m.frameDrawn || m.size.x <= 0) return false;
    width = m.size.x;
    height = m.size.y;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.finalFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GlRenderer::screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        Log::Error("[GlRenderer] no frame to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("[GlRenderer] cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace fx
