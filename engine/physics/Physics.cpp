#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace fx {

void BoxCollider::onAttach(Scene& s) { s.addToRegistry<BoxCollider>(this); }
void BoxCollider::onDetach(Scene& s) { s.removeFromRegistry<BoxCollider>(this); }

void BoxCollider::setCenter(const vec3& c) {
    center_ = c;
    if (Scene* s = scene()) s->noteRegistryChange();
}

void BoxCollider::setSize(const vec3& sz) {
    size_ = sz;
    if (Scene* s = scene()) s->noteRegistryChange();
}

namespace {
bool Eligible(const BoxCollider* c, uint32_t mask) {
    const Node* n = c->node();
    return c->isActiveAndEnabled() && !c->destroyPending() && n->layer >= 0 && n->layer <= 31 && (mask & (1u << n->layer));
}

// Hit of one collider, in its local space where the box is axis-aligned.
std::optional<RaycastHit> HitOne(BoxCollider* c, Node* n, const Ray& ray, float maxDistance) {
    const mat4& toWorld = n->localToWorld();
    const mat4& inv = n->worldToLocal();
    const vec3 o = vec3(inv * vec4(ray.origin, 1.0f));
    const vec3 d = vec3(inv * vec4(ray.direction, 0.0f));
    const float dl = glm::length(d);
    if (dl < 1e-12f) return std::nullopt;
    const Ray local{o, d / dl};
    const vec3 half = glm::abs(c->size()) * 0.5f;
    auto t = IntersectRayBox(local, c->center() - half, c->center() + half);
    if (!t) return std::nullopt;
    const vec3 worldPoint = vec3(toWorld * vec4(local.at(*t), 1.0f));
    const float dist = glm::length(worldPoint - ray.origin);
    if (dist > maxDistance) return std::nullopt;
    return RaycastHit{c, n, worldPoint, dist};
}

// The colliders of a scene in a bounding-volume tree of their world boxes (a little larger than
// exact, so that rounding never hides a hit). Built when first needed after anything moved or a
// collider came, went or changed its box; which colliders take part (layer, activity) is decided
// per ray.
class ColliderTree {
public:
    std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t mask) {
        const auto& all = scene.registry<BoxCollider>();
        if (!built_ || transformEpoch_ != scene.transformEpoch() || registryEpoch_ != scene.registryEpoch()) build(all);
        // Building reads world poses, which fills caches but never drops one.
        transformEpoch_ = scene.transformEpoch();
        registryEpoch_ = scene.registryEpoch();
        Best best;
        const bool finite = std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z + ray.direction.x + ray.direction.y + ray.direction.z);
        if (!finite || anyLoose_) {
            // Odd input: every collider in order, as a plain walk does (a collider that cannot be
            // inverted may report a hit at no finite distance, and then the order decides).
            for (BoxCollider* c : all) {
                if (!Eligible(c, mask)) continue;
                auto hit = HitOne(c, c->node(), ray, maxDistance);
                if (hit && (!best.hit || hit->distance < best.hit->distance)) best.hit = hit;
            }
            return best.hit;
        }
        if (nodes_.empty()) return best.hit;
        const float dirLength = glm::length(ray.direction);
        vec3 inv;
        for (int a = 0; a < 3; ++a) inv[a] = std::abs(ray.direction[a]) < 1e-12f ? 0.0f : 1.0f / ray.direction[a];
        struct Pending {
            int node;
            float tEnter;
        };
        Pending stack[64];
        int top = 0;
        float t0;
        if (enter(nodes_[0].mn, nodes_[0].mx, ray, inv, t0)) stack[top++] = {0, t0};
        while (top > 0) {
            const Pending p = stack[--top];
            if (prune(p.tEnter * dirLength, maxDistance, best)) continue;
            const BNode& nd = nodes_[static_cast<size_t>(p.node)];
            if (nd.count > 0) {
                for (int i = nd.first; i < nd.first + nd.count; ++i) {
                    const Leaf& l = leaves_[static_cast<size_t>(i)];
                    float t;
                    if (enter(l.mn, l.mx, ray, inv, t) && !prune(t * dirLength, maxDistance, best)) test(l.collider, l.order, ray, maxDistance, mask, best);
                }
                continue;
            }
            // The nearer child goes on top of the stack.
            const BNode& a = nodes_[static_cast<size_t>(nd.first)];
            const BNode& b = nodes_[static_cast<size_t>(nd.second)];
            float ta, tb;
            const bool ha = enter(a.mn, a.mx, ray, inv, ta);
            const bool hb = enter(b.mn, b.mx, ray, inv, tb);
            if (ha && hb) {
                stack[top++] = ta <= tb ? Pending{nd.second, tb} : Pending{nd.first, ta};
                stack[top++] = ta <= tb ? Pending{nd.first, ta} : Pending{nd.second, tb};
            } else if (ha) {
                stack[top++] = {nd.first, ta};
            } else if (hb) {
                stack[top++] = {nd.second, tb};
            }
        }
        return best.hit;
    }

private:
    struct Leaf {
        BoxCollider* collider;
        uint32_t order;  // place in the registry: the first of equally near hits wins
        vec3 mn, mx;
    };
    struct BNode {
        vec3 mn, mx;
        int first, second;  // leaves [first, first + count), or the two children when count is 0
        int count;
    };
    struct Best {
        std::optional<RaycastHit> hit;
        uint32_t order = 0;
    };

    static void test(BoxCollider* c, uint32_t order, const Ray& ray, float maxDistance, uint32_t mask, Best& best) {
        if (!Eligible(c, mask)) return;
        auto hit = HitOne(c, c->node(), ray, maxDistance);
        if (hit && (!best.hit || hit->distance < best.hit->distance || (hit->distance == best.hit->distance && order < best.order))) {
            best.hit = hit;
            best.order = order;
        }
    }
    // A box whose nearest point lies beyond the best hit so far (or the reach) cannot give a
    // nearer one; the margin covers rounding between the world box and the local test.
    static bool prune(float distance, float maxDistance, const Best& best) {
        const float limit = best.hit ? std::min(best.hit->distance, maxDistance) : maxDistance;
        return distance > limit * 1.0001f + 1e-3f;
    }
    // Where the ray enters the box (ray parameter, 0 when it starts inside).
    static bool enter(const vec3& mn, const vec3& mx, const Ray& ray, const vec3& inv, float& tEnter) {
        float tmin = 0.0f, tmax = INFINITY;
        for (int a = 0; a < 3; ++a) {
            const float o = ray.origin[a];
            if (inv[a] == 0.0f) {
                if (o < mn[a] || o > mx[a]) return false;
                continue;
            }
            float t1 = (mn[a] - o) * inv[a], t2 = (mx[a] - o) * inv[a];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        tEnter = tmin;
        return true;
    }

    void build(const std::vector<BoxCollider*>& all) {
        built_ = true;
        fresh_.clear();
        bool loose = false;
        for (uint32_t i = 0; i < all.size(); ++i) {
            BoxCollider* c = all[i];
            const vec3 half = glm::abs(c->size()) * 0.5f;
            const Bounds wb = Bounds::Transformed(Bounds{c->center(), half}, c->node()->localToWorld());
            const vec3 pad = (glm::abs(wb.center) + wb.extents + 1.0f) * 1e-4f;
            const Leaf l{c, i, wb.center - wb.extents - pad, wb.center + wb.extents + pad};
            const mat4& inv = c->node()->worldToLocal();
            float sum = l.mn.x + l.mn.y + l.mn.z + l.mx.x + l.mx.y + l.mx.z;
            for (int k = 0; k < 4; ++k) sum += inv[k].x + inv[k].y + inv[k].z + inv[k].w;
            if (std::isfinite(sum))
                fresh_.push_back(l);
            else
                loose = true;  // a flat or endless box
        }
        // Something moved, but often not a collider (the interface, a camera), or only a few
        // (a cube flying off): the same colliders keep their split, with the moved boxes put in
        // and the node boxes grown to match. Hits do not depend on the tree's shape: the nearest
        // wins, then the first in the registry.
        if (!nodes_.empty() && loose == anyLoose_ && fresh_.size() == unsplit_.size()) {
            moved_.clear();
            bool same = true;
            for (size_t i = 0; i < fresh_.size() && same; ++i) {
                const Leaf& a = fresh_[i];
                const Leaf& b = unsplit_[i];
                same = a.collider == b.collider && a.order == b.order;
                if (same && (a.mn != b.mn || a.mx != b.mx)) moved_.push_back(i);
            }
            if (same && moved_.empty()) return;
            if (same && moved_.size() <= kMostRefitted && refits_ < kMostRefits) {
                for (size_t i : moved_) {
                    leaves_[slot_[i]] = fresh_[i];
                    unsplit_[i] = fresh_[i];
                }
                refit();
                ++refits_;
                return;
            }
        }
        anyLoose_ = loose;
        unsplit_ = fresh_;
        leaves_ = fresh_;
        nodes_.clear();
        refits_ = 0;
        if (!leaves_.empty()) split(0, static_cast<int>(leaves_.size()), 0);
        // Where each collider's leaf went (its place among the colliders taking part).
        slot_.assign(unsplit_.size(), 0);
        std::vector<size_t> place(all.size(), 0);
        for (size_t i = 0; i < unsplit_.size(); ++i) place[unsplit_[i].order] = i;
        for (size_t k = 0; k < leaves_.size(); ++k) slot_[place[leaves_[k].order]] = k;
    }

    // Node boxes from their leaves and children; children come after their parent.
    void refit() {
        for (size_t id = nodes_.size(); id-- > 0;) {
            BNode& nd = nodes_[id];
            vec3 mn(INFINITY), mx(-INFINITY);
            if (nd.count > 0) {
                for (int i = nd.first; i < nd.first + nd.count; ++i) {
                    mn = glm::min(mn, leaves_[static_cast<size_t>(i)].mn);
                    mx = glm::max(mx, leaves_[static_cast<size_t>(i)].mx);
                }
            } else {
                const BNode& a = nodes_[static_cast<size_t>(nd.first)];
                const BNode& b = nodes_[static_cast<size_t>(nd.second)];
                mn = glm::min(a.mn, b.mn);
                mx = glm::max(a.mx, b.mx);
            }
            nd.mn = mn;
            nd.mx = mx;
        }
    }

    int split(int first, int last, int depth) {
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back({});
        vec3 mn(INFINITY), mx(-INFINITY), cmn(INFINITY), cmx(-INFINITY);
        for (int i = first; i < last; ++i) {
            const Leaf& l = leaves_[static_cast<size_t>(i)];
            mn = glm::min(mn, l.mn);
            mx = glm::max(mx, l.mx);
            const vec3 c = (l.mn + l.mx) * 0.5f;
            cmn = glm::min(cmn, c);
            cmx = glm::max(cmx, c);
        }
        nodes_[static_cast<size_t>(id)].mn = mn;
        nodes_[static_cast<size_t>(id)].mx = mx;
        // A median split halves every level, so the depth stays far below the traversal stack.
        if (last - first <= 4 || depth >= 40) {
            nodes_[static_cast<size_t>(id)].first = first;
            nodes_[static_cast<size_t>(id)].count = last - first;
            return id;
        }
        const vec3 ext = cmx - cmn;
        const int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : ext.y >= ext.z ? 1 : 2;
        const int mid = (first + last) / 2;
        std::nth_element(leaves_.begin() + first, leaves_.begin() + mid, leaves_.begin() + last,
                         [axis](const Leaf& a, const Leaf& b) { return a.mn[axis] + a.mx[axis] < b.mn[axis] + b.mx[axis]; });
        const int left = split(first, mid, depth + 1);
        const int right = split(mid, last, depth + 1);
        nodes_[static_cast<size_t>(id)].first = left;
        nodes_[static_cast<size_t>(id)].second = right;
        nodes_[static_cast<size_t>(id)].count = 0;
        return id;
    }

    bool built_ = false;
    bool anyLoose_ = false;
    uint64_t transformEpoch_ = 0, registryEpoch_ = 0;
    std::vector<Leaf> leaves_;           // in tree order
    std::vector<Leaf> unsplit_, fresh_;  // in registry order: the tree's, and this build's
    std::vector<size_t> slot_;           // unsplit_ index -> leaves_ index
    std::vector<size_t> moved_;
    std::vector<BNode> nodes_;
    // A tree refitted for long grows loose: a few boxes at a time, for a while, then a new split.
    static constexpr size_t kMostRefitted = 16;
    static constexpr int kMostRefits = 120;
    int refits_ = 0;
};
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, uint32_t mask) {
    return scene.facility<ColliderTree>().Raycast(scene, ray, maxDistance, mask);
}

}  // namespace fx
