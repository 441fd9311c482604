/*
 * Gives renderers their bounds and runs trails and particle bursts over time. Attaching puts a
 * component into its scene's registry, which the draw data is built from, and detaching takes it
 * out. Trails collect points in LateUpdate, oldest first; bursts create all particles in Play and
 * age them in Update.
 */
#include "engine/render/Render.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

Bounds Renderer::worldBounds() const { return Bounds::Transformed(localBounds, node()->localToWorld()); }

void MeshRenderer::onAttach(Scene& s) { s.addToRegistry<MeshRenderer>(this); }
void MeshRenderer::onDetach(Scene& s) { s.removeFromRegistry<MeshRenderer>(this); }
void TrailRenderer::onAttach(Scene& s) { s.addToRegistry<TrailRenderer>(this); }
void TrailRenderer::onDetach(Scene& s) { s.removeFromRegistry<TrailRenderer>(this); }
void ParticleBurst::onAttach(Scene& s) { s.addToRegistry<ParticleBurst>(this); }
void ParticleBurst::onDetach(Scene& s) { s.removeFromRegistry<ParticleBurst>(this); }

void TrailRenderer::LateUpdate() {
    App* a = app();
    if (!a) return;
    const double now = a->time().unscaledTime;
    if (emitting) {
        Node* t = target.get();
        const vec3 p = t ? t->position() : node()->position();
        // A target at rest adds no points, so the trail fades out as the old ones expire.
        if (points.empty() || glm::length(points.back().position - p) > 1e-4f) points.push_back({p, now});
    }
    while (!points.empty() && now - points.front().time > time) points.erase(points.begin());
    // Drops the oldest points: five points with a bufferSize of 3 lose the first two.
    if (static_cast<int>(points.size()) > bufferSize) points.erase(points.begin(), points.begin() + (static_cast<long>(points.size()) - bufferSize));
}

void ParticleBurst::Start() {
    if (playOnStart) Play();
}

void ParticleBurst::Play() {
    App* a = app();
    if (!a) return;
    Random& rng = a->random();
    const vec3 origin = node()->position();
    particles.clear();
    particles.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        vec3 dir(rng.range(-1.0f, 1.0f), rng.range(-0.3f, 1.0f), rng.range(-1.0f, 1.0f));
        // A vector this short has no usable direction to normalize.
        if (glm::length(dir) < 1e-3f) dir = vec3(0, 1, 0);
        dir = glm::normalize(dir);
        const vec4 c = colors.empty() ? vec4(1.0f) : colors[static_cast<size_t>(i) % colors.size()];
        particles.push_back({origin, dir * speed * rng.range(0.5f, 1.0f), c, lifetime * rng.range(0.6f, 1.0f), 0.0f, size * rng.range(0.6f, 1.2f)});
    }
}

void ParticleBurst::Update() {
    App* a = app();
    if (particles.empty() || !a) return;
    const float dt = a->time().deltaTime;
    for (auto& p : particles) {
        p.age += dt;
        // Velocity changes first, so the new speed already moves the particle in this step.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; }), particles.end());
    // Reached only after particles have aged here, so a burst that has not played keeps its node.
    if (particles.empty() && destroyWhenDone) scene()->destroy(node());
}

}  // namespace fx
