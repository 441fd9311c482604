/*
 * Turns a scene into flat lists of draw items and answers questions about those lists. The builder
 * picks one camera, fills meshes, trails and particles for it, then walks the canvas trees and
 * appends interface quads in painting order. An Image or Text adds its quads and then one record
 * holding their range, so a record stays tied to the quads of the same build. The font atlas and
 * the text layouts outlive a frame, while texture indices and the output pointer hold for one
 * build. Font faces are added once, on first use, so custom faces have to be set before that.
 */
#include "engine/render/DrawData.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/TextFit.h"

namespace fx {

// The comparison is exact and case-sensitive: "sphere" matches nothing here and ends at the final
// return.
MeshId MeshFromName(std::string_view name) {
    if (name == "ArrowCube") return MeshId::ArrowCube;
    if (name == "Cube") return MeshId::Cube;
    if (name == "Sphere") return MeshId::Sphere;
    if (name == "Quad") return MeshId::Quad;
    return MeshId::Cube;
}

bool MeshInstance::outlined() const { return (layerMask & Renderer::kOutlineBit) != 0; }

// ---------------------------------------------------------------- questions

void DrawData::clear() {
    // The vectors are emptied in place, so one DrawData reused for many frames need not grow them
    // again. screenSize, frame and font are left alone, because build assigns them itself.
    hasCamera = false;
    camera = DrawCamera{};
    meshes.clear();
    culled = 0;
    trails.clear();
    particles.clear();
    quads.clear();
    textures.clear();
    sprites.clear();
    texts.clear();
}

// The pointers lead into the texts vector and hold only until it is changed or cleared, so look
// again after the next build.
std::vector<const TextRun*> DrawData::FindTexts(std::string_view text) const {
    std::vector<const TextRun*> out;
    for (const TextRun& t : texts)
        if (t.text == text) out.push_back(&t);
    return out;
}

std::vector<const TextRun*> DrawData::FindTextsOf(std::string_view nodeName) const {
    std::vector<const TextRun*> out;
    for (const TextRun& t : texts)
        if (t.nodeName == nodeName) out.push_back(&t);
    return out;
}

// Images that are fully transparent, filled to zero or waiting for their atlas never got a record,
// so they are not found here.
std::vector<const UiSprite*> DrawData::FindSprites(std::string_view spriteName) const {
    std::vector<const UiSprite*> out;
    for (const UiSprite& s : sprites)
        if (s.spriteName == spriteName) out.push_back(&s);
    return out;
}

// When a node has several Images the first one drawn is returned; null means that the node drew
// none.
const UiSprite* DrawData::FindSpriteOf(std::string_view nodeName) const {
    for (const UiSprite& s : sprites)
        if (s.nodeName == nodeName) return &s;
    return nullptr;
}

// Projects the eight corners of each matching unit mesh and joins them into one pixel rectangle.
// On false, out keeps its old value.
bool DrawData::MeshScreenBounds(uint32_t layerMask, Rect& out) const {
    if (!hasCamera) return false;
    bool any = false;
    // Starts inside out, so that the first projected corner sets both min and max.
    Rect r{vec2(1e9f), vec2(-1e9f)};
    for (const MeshInstance& m : meshes) {
        if (!(m.layerMask & layerMask)) continue;
        const mat4 clip = camera.viewProjection * m.model;
        for (int k = 0; k < 8; ++k) {
            // The three bits of k choose the signs of x, y and z: k = 5 is binary 101 and gives
            // (0.5, -0.5, 0.5).
            const vec4 p = clip * vec4((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f, 1.0f);
            // Dividing by a w near or below zero would mirror the point or blow it up. A box that
            // straddles the eye is therefore measured by its front corners alone.
            if (p.w <= 1e-4f) continue;  // behind the eye
            // The perspective divide gives -1 to 1, which is moved to 0 to 1 and then to pixels: x
            // = 0 on a 1920 pixel wide screen becomes 960.
            const vec2 px = (vec2(p) / p.w * 0.5f + 0.5f) * vec2(screenSize);
            r.min = glm::min(r.min, px);
            r.max = glm::max(r.max, px);
            any = true;
        }
    }
    if (any) out = r;
    return any;
}

size_t DrawData::outlinedCount() const {
    size_t n = 0;
    for (const MeshInstance& m : meshes) n += m.outlined() ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- building

namespace {

// One cached layout: the inputs it was made from, and the glyphs and fitted size that came out.
struct LaidOut {
    std::string text;
    vec4 base;
    bool rich;
    // pixelSize is the size asked for and fitted the size used after shrinking. Only the first is
    // compared in same, since the second is a result.
    float pixelSize, minSize, fitted;
    Rect rect;
    TextAlign align;
    // The atlas generation the glyph coordinates belong to; a layout from another generation is
    // not reused.
    int generation;
    int64_t usedIn;
    std::vector<PlacedGlyph> glyphs;
    // Floats are compared exactly on purpose: a difference, however small, costs a new layout but
    // never shows a stale one. A field that influences the layout must be compared here and also
    // saved in uiText.
    bool same(const Text& t, const vec4& b, float px, float min, const Rect& r, int gen) const {
        return generation == gen && pixelSize == px && minSize == min && align == t.alignment && rich == t.richText && base == b && rect.min == r.min &&
               rect.max == r.max && text == t.text;
    }
};

// Tests for an inside-out rectangle; one with zero width or height does not count as empty.
bool Empty(const Rect& r) { return r.max.x < r.min.x || r.max.y < r.min.y; }

}  // namespace

struct DrawDataBuilder::Impl {
    FontAtlas font;
    bool fontTried = false;
    // Each inner list holds the alternative paths for one face, and the outer list is the fallback
    // order.
    std::vector<std::vector<std::string>> faces;
    std::string assetRoot;
    // The keys are addresses used for lookup only and are never followed, so an entry may outlive
    // its Text. If a new Text gets the same address, same compares the contents before the layout
    // is reused.
    std::unordered_map<const Text*, LaidOut> layouts;
    // Position of each picture in out->textures. It is cleared at every build, because the
    // positions start again from zero.
    std::unordered_map<const Sprite*, int> textureIndex;
    std::vector<SpriteQuad> spriteQuads;
    int64_t frame = 0;
    // Set only while build runs; the helpers below append through it and must not be called at
    // another time.
    DrawData* out = nullptr;
    int canvasOrder = 0;
    Rect clip;

    void ensureFont();
    void meshes(const Scene& scene, const Camera& cam);
    void trails(const Scene& scene, const Camera& cam, double now);
    void particles(const Scene& scene);
    void uiNode(Node* n, const Canvas* canvas, float scale);
    void uiImage(const Image& img, const Node& n, const Rect& px, float scale);
    void uiText(const Text& txt, const Node& n, const Rect& px, float scale);
    int texture(const std::shared_ptr<Sprite>& s);
    void quad(int tex, UiMode mode, const Rect& r, vec2 uv0, vec2 uv1, const vec4& color, const vec4& color2, float corner, float fill,
              float sdf, const Rect* shape, bool pad);
};

DrawDataBuilder::DrawDataBuilder() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
DrawDataBuilder::~DrawDataBuilder() = default;

void DrawDataBuilder::setFontFaces(std::vector<std::vector<std::string>> faces) { impl_->faces = std::move(faces); }

FontAtlas& DrawDataBuilder::font() {
    impl_->ensureFont();
    return impl_->font;
}

// Answers true when no font could be loaded, so a missing font is not reported as a missing
// character.
bool DrawDataBuilder::canDraw(uint32_t codepoint) {
    impl_->ensureFont();
    return !impl_->font.loaded() || impl_->font.has(codepoint);
}

void DrawDataBuilder::Impl::ensureFont() {
    if (fontTried) return;
    // Set before loading, so that a failed attempt is not repeated in every frame.
    fontTried = true;
    if (!faces.empty()) {
        for (const auto& f : faces) font.addFace(f);
        return;
    }
    // Latin letters, then the CJK font (which has no Latin letters of its own). The assets hold
    // them cut to the characters the game shows; without them, the system's.
    font.addFace({assetRoot + "Fonts/FlyoutLatin.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    font.addFace({assetRoot + "Fonts/FlyoutCjk.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"});
}

void DrawDataBuilder::build(Scene& scene, ivec2 screenSize, DrawData& out) {
    Impl& m = *impl_;
    App* app = scene.app();
    // The asset root matters only until the faces are added, so it is not copied after that.
    if (!m.fontTried && app) m.assetRoot = app->assets().root();
    out.clear();
    out.screenSize = screenSize;
    out.frame = ++m.frame;
    m.out = &out;
    // Must be emptied along with out->textures, or old indices would point at the wrong pictures.
    m.textureIndex.clear();

    const Camera* cam = nullptr;
    // The first active main camera in registry order wins. Without one the three world lists stay
    // empty, but the interface below is still built.
    for (const Camera* c : scene.registry<Camera>())
        if (c->isMain && c->isActiveAndEnabled()) {
            cam = c;
            break;
        }
    if (cam) {
        out.hasCamera = true;
        out.camera.view = cam->view();
        out.camera.projection = cam->projection();
        out.camera.viewProjection = cam->viewProjection();
        out.camera.position = cam->node()->position();
        out.camera.right = cam->node()->right();
        out.camera.up = cam->node()->up();
        out.camera.backgroundTop = cam->backgroundTop;
        out.camera.backgroundBottom = cam->backgroundBottom;
        m.meshes(scene, *cam);
        // Trail points are stamped with unscaledTime in TrailRenderer::LateUpdate, so their age
        // has to be measured on the same clock.
        m.trails(scene, *cam, app ? app->time().unscaledTime : 0.0);
        m.particles(scene);
    }

    const std::vector<const Canvas*> canvases = Canvas::DrawOrder(scene);
    if (!canvases.empty()) {
        m.ensureFont();
        m.clip = Rect{vec2(0.0f), vec2(screenSize)};
        m.canvasOrder = 0;
        for (const Canvas* c : canvases) {
            m.uiNode(c->node(), c, c->scaleFactor());
            ++m.canvasOrder;
        }
    }
    out.font = m.font.loaded() ? &m.font : nullptr;
    // Texts gone for a while give their layouts back.
    if ((m.frame % 600) == 0)
        for (auto it = m.layouts.begin(); it != m.layouts.end();) it = m.frame - it->second.usedIn > 600 ? m.layouts.erase(it) : std::next(it);
    // The caller owns the DrawData, so no pointer to it is kept between builds.
    m.out = nullptr;
}

void DrawDataBuilder::Impl::meshes(const Scene& scene, const Camera& camera) {
    static const Material kDefault{"Default", vec4(0.75f, 0.75f, 0.78f, 1.0f), vec4(1.0f), 0.0f};
    const auto planes = camera.FrustumPlanes();
    const uint32_t cullingMask = camera.cullingMask;
    const auto& renderers = scene.registry<MeshRenderer>();
    out->meshes.reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        const Node* n = r->node();
        if (!n || !r->isActiveAndEnabled()) continue;
        // Masking with 31 keeps the shift within the 32 bits, so layer 33 is tested as layer 1.
        if (!(cullingMask & (1u << (static_cast<uint32_t>(n->layer) & 31u)))) continue;
        // The unit mesh spans -0.5 to 0.5, so it is scaled by the full size, twice the extents,
        // and moved to the bounds' centre before the node's own transform applies.
        const mat4 model = glm::scale(n->localToWorld() * glm::translate(mat4(1.0f), r->localBounds.center), r->localBounds.extents * 2.0f);
        // Sphere test against the frustum: cheaper than the box and good enough to drop far-off cubes.
        const vec3 c(model[3]);
        const float sx = glm::length(vec3(model[0])), sy = glm::length(vec3(model[1])), sz = glm::length(vec3(model[2]));
        // Half the diagonal of the scaled box, a sphere that encloses it: a box of 1 by 1 by 1
        // gives about 0.87.
        const float radius = 0.5f * glm::length(vec3(sx, sy, sz));
        if (radius <= 1e-6f) continue;  // scaled to nothing
        bool inside = true;
        // A mesh is dropped only if its sphere lies wholly behind one plane. With a radius of
        // 0.87, a centre 1.0 behind is out and one 0.5 behind still draws.
        for (const Plane& p : planes)
            if (p.signedDistance(c) < -radius) {
                inside = false;
                break;
            }
        if (!inside) {
            // Counts frustum misses alone; disabled, masked-out and zero-sized renderers were
            // skipped earlier without being counted.
            ++out->culled;
            continue;
        }
        const Material& mat = r->sharedMaterial ? *r->sharedMaterial : kDefault;
        out->meshes.push_back({MeshFromName(r->mesh), model, mat.color, mat.accent, mat.emission, r->renderingLayerMask, n});
    }
}

// Builds a ribbon that faces the camera: each point is widened into a left and a right edge, then
// neighbouring pairs are joined by two triangles. A trail of n points yields 6 * (n - 1) vertices.
void DrawDataBuilder::Impl::trails(const Scene& scene, const Camera& cam, double now) {
    const vec3 camPos = cam.node()->position();
    std::vector<vec3> left, right;
    std::vector<float> alpha;
    for (const TrailRenderer* t : scene.registry<TrailRenderer>()) {
        if (!t->isActiveAndEnabled() || t->points.size() < 2) continue;
        const auto& pts = t->points;
        const size_t n = pts.size();
        // Keeps the division by the lifetime below away from zero.
        const float life = std::max(t->time, 1e-3f);
        auto vertex = [&](const vec3& p, float a, float across) { out->trails.push_back({p, vec4(vec3(t->color), t->color.a * a), across}); };
        left.assign(n, vec3(0.0f));
        right.assign(n, vec3(0.0f));
        alpha.assign(n, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            const vec3 p = pts[i].position;
            // Direction from the previous to the next point, with the point itself standing in at
            // either end. The tiny offset keeps normalize from getting a zero vector when the
            // points coincide.
            const vec3 dir = glm::normalize((i + 1 < n ? pts[i + 1].position : p) - (i > 0 ? pts[i - 1].position : p) + vec3(1e-6f));
            vec3 side = glm::cross(dir, camPos - p);
            const float len = glm::length(side);
            // Looking straight along the trail makes the cross product vanish, so up is used
            // instead of dividing by zero.
            side = len > 1e-6f ? side / len : vec3(0, 1, 0);
            // Newest point is full width and opacity; older points taper with their age.
            const float age = static_cast<float>(std::clamp((now - pts[i].time) / life, 0.0, 1.0));
            const float along = static_cast<float>(i) / static_cast<float>(n - 1);
            // The smaller of remaining life and position along the trail decides. In a trail of
            // five points, index 1 has along = 0.25, so at age 0.1 the factor is 0.25; index 0 is
            // always 0, which makes the tail end in a tip.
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
}

void DrawDataBuilder::Impl::particles(const Scene& scene) {
    for (const ParticleBurst* b : scene.registry<ParticleBurst>()) {
        if (!b->isActiveAndEnabled()) continue;
        for (const auto& p : b->particles) {
            // A particle without a positive lifetime counts as finished, which makes it fully
            // transparent.
            const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            // Shrinks to 40 percent over the lifetime while alpha falls with the square of t: at
            // half life the size is 0.7 and the alpha 0.75 of the start.
            const float size = p.size * (1.0f - 0.6f * t);
            const float a = p.color.a * (1.0f - t * t);
            out->particles.push_back({p.position, size, vec4(vec3(p.color), a)});
        }
    }
}

// ---------------------------------------------------------------- user interface

int DrawDataBuilder::Impl::texture(const std::shared_ptr<Sprite>& s) {
    if (!s || !s->drawable()) return -1;
    // The proposed index is the current end of the list; emplace keeps the earlier index if the
    // picture is already known, so each picture is listed once per build.
    auto [it, fresh] = textureIndex.emplace(s.get(), static_cast<int>(out->textures.size()));
    if (fresh) out->textures.push_back(s);
    return it->second;
}

// A null shape means that the quad is its own shape. Quads are painted in the order of these
// calls.
void DrawDataBuilder::Impl::quad(int tex, UiMode mode, const Rect& r, vec2 uv0, vec2 uv1, const vec4& color, const vec4& color2, float corner,
                                 float fill, float sdf, const Rect* shape, bool pad) {
    UiQuad q;
    q.rect = r;
    q.shape = shape ? *shape : r;
    q.uv0 = uv0;
    q.uv1 = uv1;
    q.color = color;
    q.color2 = color2;
    q.mode = mode;
    q.cornerRadius = corner;
    q.fill = fill;
    q.sdfScale = sdf;
    q.padEdges = pad;
    q.texture = tex;
    out->quads.push_back(q);
}

// Each early return below comes before a quad is added, so an image that shows nothing leaves
// neither quads nor a record.
void DrawDataBuilder::Impl::uiImage(const Image& img, const Node& n, const Rect& pxIn, float scale) {
    const float alpha = img.effectiveAlpha();
    if (alpha <= 0.0f) return;
    vec4 color = img.color;
    color.a = alpha;
    Rect px = pxIn;
    auto fitAspect = [&](float w, float h) {
        if (!img.preserveAspect || w <= 0.0f || h <= 0.0f) return;
        const float aspect = w / h;
        // Shrinks the longer side and keeps the centre: a square picture in a 200 by 100 rectangle
        // is drawn 100 by 100 in the middle.
        vec2 sz = px.size();
        if (sz.x / std::max(sz.y, 1e-6f) > aspect) sz.x = sz.y * aspect;
        else sz.y = sz.x / aspect;
        const vec2 c = px.center();
        px = Rect{c - sz * 0.5f, c + sz * 0.5f};
    };
    UiSprite s;
    s.node = &n;
    s.nodeName = n.name;
    s.spriteName = img.spriteName();
    s.type = img.type;
    s.clip = clip;
    s.color = color;
    s.canvasOrder = canvasOrder;
    s.firstQuad = out->quads.size();
    // To be called once, after the quads are added. It captures px by reference, so the record
    // holds the rectangle after fitAspect, and it moves s away.
    auto done = [&] {
        s.screen = px;
        s.quadCount = out->quads.size() - s.firstQuad;
        out->sprites.push_back(std::move(s));
    };
    // Only a radial fill is passed on with the quad; horizontal and vertical fills cut the
    // geometry instead, so they leave this at 1.
    const float radialFill = (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360) ? std::clamp(img.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!img.spriteName().empty()) {
        // A named sprite draws from its atlas page, or not at all while it is missing.
        const SpriteFrame* f = img.spriteFrame();
        const SpriteAtlas* atlas = img.atlas();
        if (!f || !atlas || radialFill <= 0.0f) return;
        const size_t pageIndex = static_cast<size_t>(f->page);
        if (pageIndex >= atlas->pages.size()) return;
        const int tex = texture(atlas->pages[pageIndex]);
        if (tex < 0) return;
        // Sliced sprites are meant to stretch with their rectangle, so the aspect is not applied
        // to them.
        if (img.type != ImageType::Sliced) fitAspect(static_cast<float>(f->w), static_cast<float>(f->h));
        // The scratch list is shared by all images, so it is emptied before each use.
        spriteQuads.clear();
        BuildSpriteQuads(*f, atlas->pageSizes[pageIndex], img.type, img.fillMethod, img.fillAmount, px, scale / atlas->pixelsPerUnit, spriteQuads);
        for (const SpriteQuad& q : spriteQuads)
            quad(tex, UiMode::Sprite, Rect{q.min, q.max}, q.uv0, q.uv1, color, vec4(0.0f), img.cornerRadius * scale, radialFill, 0.0f, &px, false);
        s.texture = tex;
        done();
        return;
    }
    int tex = -1;
    UiMode mode = UiMode::Solid;
    if (img.sprite) {
        tex = texture(img.sprite);
        if (tex >= 0) {
            mode = UiMode::Sprite;
            fitAspect(static_cast<float>(img.sprite->width), static_cast<float>(img.sprite->height));
        }
    }
    Rect drawn = px;
    vec2 uv0(0.0f), uv1(1.0f);
    if (img.type == ImageType::Filled) {
        const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (img.fillMethod == FillMethod::Horizontal) {
            // At a fill of 0.25, a rectangle 200 wide keeps its left 50 pixels and the left
            // quarter of the picture, so the picture is cut and not squeezed.
            drawn.max.x = px.min.x + px.size().x * f;
            uv1.x = f;
        } else if (img.fillMethod == FillMethod::Vertical) {
            drawn.max.y = px.min.y + px.size().y * f;
            // The picture's y runs downwards and the bottom part stays. At a fill of 0.25 the top
            // edge of the drawn part samples the picture at 0.75.
            uv0.y = 1.0f - f;
        }
    }
    // The uncut px goes along as the shape, so rounded corners do not move when the fill shrinks
    // the drawn part.
    quad(tex, mode, drawn, uv0, uv1, color, vec4(0.0f), img.cornerRadius * scale, radialFill, 0.0f, &px, true);
    s.texture = tex;
    done();
}

void DrawDataBuilder::Impl::uiText(const Text& txt, const Node& n, const Rect& px, float scale) {
    const float alpha = txt.effectiveAlpha();
    if (alpha <= 0.0f || txt.text.empty()) return;
    if (!font.loaded()) return;
    vec4 base = txt.color;
    base.a = alpha;
    const float asked = txt.fontSize * scale;
    const TextFit* fit = n.getComponent<TextFit>();
    // Zero means no shrinking: the text is then laid out at the size asked for, whether it fits or
    // not.
    const float minSize = fit && fit->minFontSize > 0.0f ? fit->minFontSize * scale : 0.0f;
    // The same label in the same place lays out the same: only a change is laid out again.
    LaidOut& lay = layouts[&txt];
    if (!lay.same(txt, base, asked, minSize, px, font.generation())) {
        lay.glyphs.clear();
        const std::vector<TextChar> chars = ParseRichText(txt.text, base, txt.richText);
        lay.fitted = minSize > 0.0f ? FitTextSize(font, chars, asked, minSize, px) : asked;
        LayoutText(font, chars, lay.fitted, px, txt.alignment, lay.glyphs);
        lay.text = txt.text;
        lay.base = base;
        lay.rich = txt.richText;
        lay.pixelSize = asked;
        lay.minSize = minSize;
        lay.rect = px;
        lay.align = txt.alignment;
        lay.generation = font.generation();  // after layout: a full atlas starts a new generation
    }
    // Refreshed on reuse as well, or the sweep in build would drop layouts still on screen.
    lay.usedIn = frame;
    const float pixelSize = lay.fitted;
    const std::vector<PlacedGlyph>& glyphs = lay.glyphs;
    if (glyphs.empty()) return;
    // Atlas glyphs are made at kBasePixels, so this ratio turns atlas pixels into screen pixels:
    // text at half that size gives 0.5.
    const float k = pixelSize / FontAtlas::kBasePixels;
    const float sdfScale = 255.0f / FontAtlas::kDistScale * k;
    const float maxWidth = static_cast<float>(FontAtlas::kPadding) * k - 1.0f;
    // The distance field reaches only as far as the glyph's padding. A wider outline would be cut
    // off at the quad's edge, so it is limited to the scaled padding less one pixel.
    const float outline = std::clamp(txt.outlineWidth * scale, 0.0f, std::max(maxWidth, 0.0f));
    // What the groups above contribute, without the text's own alpha: 0.25 in effect from an own
    // alpha of 0.5 gives 0.5. Shadow and outline have their own alpha and are multiplied by this
    // share only.
    const float groupAlpha = txt.color.a > 0.0f ? alpha / txt.color.a : alpha;
    TextRun run;
    run.node = &n;
    run.nodeName = n.name;
    run.text = txt.text;
    run.fontSize = pixelSize;
    run.screen = px;
    run.clip = clip;
    run.color = base;
    run.canvasOrder = canvasOrder;
    run.firstQuad = out->quads.size();
    run.box = Rect{vec2(1e9f), vec2(-1e9f)};
    for (const auto& g : glyphs) {
        run.box.min = glm::min(run.box.min, g.min);
        run.box.max = glm::max(run.box.max, g.max);
    }
    // Underlay (drop shadow) first, then the letters with their outline.
    if (txt.underlayColor.a > 0.0f) {
        vec4 u = txt.underlayColor;
        u.a *= groupAlpha;
        run.underlayColor = u;
        const vec2 off = txt.underlayOffset * scale;
        for (const auto& g : glyphs)
            quad(-1, UiMode::Glyph, Rect{g.min + off, g.max + off}, g.uvMin, g.uvMax, u, u, 0.0f, outline, sdfScale, nullptr, false);
    }
    vec4 oc = txt.outlineColor;
    oc.a *= groupAlpha;
    // With no outline width the colour is cleared too, so the record does not report an outline
    // that is not drawn.
    if (outline <= 0.0f) oc = vec4(0.0f);
    run.outlineColor = oc;
    for (const auto& g : glyphs) quad(-1, UiMode::Glyph, Rect{g.min, g.max}, g.uvMin, g.uvMax, g.color, oc, 0.0f, outline, sdfScale, nullptr, false);
    run.quadCount = out->quads.size() - run.firstQuad;
    if (Empty(run.box)) run.box = Rect{};
    out->texts.push_back(std::move(run));
}

void DrawDataBuilder::Impl::uiNode(Node* n, const Canvas* canvas, float scaleFactor) {
    // An inactive node hides its whole subtree, since the children are visited only from here.
    if (!n->activeSelf()) return;
    if (n != canvas->node() && n->getComponent<Canvas>()) return;  // drawn in its own order
    if (auto* rt = n->getComponent<RectTransform>()) {
        const Rect wr = rt->worldRect();
        // Layout works in canvas units; the canvas factor turns them into pixels.
        const Rect px{wr.min * scaleFactor, wr.max * scaleFactor};
        const float scale = scaleFactor * rt->accumulatedScale();
        // Components draw in their order on the node, and the node before its children, so later
        // ones lie on top.
        for (const auto& c : n->components()) {
            if (!c->enabled()) continue;
            if (const Image* img = ComponentAs<Image>(c.get())) uiImage(*img, *n, px, scale);
            else if (const Text* txt = ComponentAs<Text>(c.get())) uiText(*txt, *n, px, scale);
        }
    }
    // Children are visited even if this node has no RectTransform and draws nothing itself.
    for (size_t i = 0; i < n->childCount(); ++i) uiNode(n->child(i), canvas, scaleFactor);
}

}  // namespace fx
