/*
 * Keeps a tree of nodes and takes their components through waking, starting, updating and removal.
 * Node::attach registers a component, which wakes at once or when the open batch closes; from then
 * on the frame loops reach it through its slot in components_. Reparenting and setActive compare
 * activeInHierarchy before and after, and pass a difference to onActivationChanged. The destroy
 * calls mark and queue, and flushDestroyed later runs the hooks and frees the objects. components_
 * and settled_ run in parallel, so they must grow, move and shrink together.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace fx {

// ---------------------------------------------------------------- Component

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake the flag is merely stored; wake() reads it later and calls OnEnable then.
    if (!node_ || !awoken_) return;
    const bool active = node_->activeInHierarchy();
    // enabledCalled_ keeps OnEnable and OnDisable paired. Enabling under an inactive node calls
    // nothing here; wake() does it on activation.
    if (on && active && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }
App* Component::app() const {
    Scene* s = scene();
    return s ? s->app() : nullptr;
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

// ---------------------------------------------------------------- Node

Node::Node(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}
Node::~Node() = default;

// Takes one path part at a time and looks among direct children: "a/b" finds child a, then b below
// it. With duplicate names the first child is followed, with no return to a later one. An empty
// path gives null, not this node.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the place after the move: in A B C D, moving A to 2 erases it first and gives B C A
// D. An index of 9 is clamped to 3, the end.
void Node::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int cur = siblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

// A node counts as its own child here, so setParent also refuses to put a node under itself.
bool Node::isChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(this)) {
        Log::Error("[Scene] refusing to parent a node under its own descendant: " + name);
        return;
    }
    // Activity and world pose depend on the old parent chain, so they are read before the node is
    // detached.
    const bool wasActive = activeInHierarchy();
    const vec3 wp = position();
    const quat wr = rotation();
    const vec3 ws = lossyScale();
    std::unique_ptr<Node> self = scene_->detach(this);
    // detach() picks the sibling list by parent_, so parent_ may change only after it.
    parent_ = newParent;
    markDirty();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        scene_->roots_.push_back(std::move(self));
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // World scale is a per-axis product, so the local scale is a quotient: world 6 under
        // parent 2 gives 3. An axis with parent scale 0 keeps the world value instead of dividing
        // by zero.
        const vec3 ps = parent_ ? parent_->lossyScale() : vec3(1.0f);
        localScale_ = vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        markDirty();
    }
    // Hooks run last, when the node already has its new place and pose.
    const bool nowActive = activeInHierarchy();
    if (nowActive != wasActive) scene_->onActivationChanged(this, nowActive);
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::setActive(bool on) {
    if (activeSelf_ == on) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) scene_->onActivationChanged(this, nowActive);
}

// A node with nothing cached has no cached descendants, so the walk can stop there, and repeated
// moves between reads cost little. This holds only while each cached part is computed through the
// parent's cached part.
void Node::markDirty() {
    if (cached_ == 0) return;
    cached_ = 0;
    scene_->transformEpoch_++;
    for (auto& ch : children_) ch->markDirty();
}

// Each part is computed from the parent's cached part, so a cached node has cached ancestors.
const mat4& Node::localToWorld() const {
    if (!(cached_ & kWorld)) {
        const mat4 m = glm::translate(mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * m : m;
        cached_ |= kWorld;
    }
    return world_;
}

const mat4& Node::worldToLocal() const {
    if (!(cached_ & kInverse)) {
        // localToWorld() sets kWorld on the way, so a cached inverse implies a cached matrix.
        worldInverse_ = glm::inverse(localToWorld());
        cached_ |= kInverse;
    }
    return worldInverse_;
}

void Node::setPosition(const vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    markDirty();
}

const quat& Node::rotation() const {
    if (!(cached_ & kRotation)) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

void Node::setRotation(const quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over many turns.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    markDirty();
}

// Multiplies scales per axis and ignores rotation, so under a rotated parent with uneven scale it
// is an approximation.
const vec3& Node::lossyScale() const {
    if (!(cached_ & kScale)) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        cached_ |= kScale;
    }
    return worldScale_;
}

// Multiplying on the right turns about the node's own axes, on the left about the world's.
void Node::Rotate(const vec3& axis, float degrees, Space space) {
    const quat r = AngleAxisDeg(degrees, axis);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        markDirty();
    } else {
        setRotation(r * rotation());
    }
}

void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and kind must be set before registration, which may run Awake at once.
    raw->node_ = this;
    raw->kind_ = raw->kind();
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
}

// ---------------------------------------------------------------- Scene

Scene::Scene() = default;

// Runs the destroy hooks while the scene's members still exist.
Scene::~Scene() { destroyAll(); }

Node* Scene::createNode(std::string name, Node* parent) {
    auto n = std::unique_ptr<Node>(new Node(this, std::move(name)));
    Node* raw = n.get();
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(n));
    else
        roots_.push_back(std::move(n));
    return raw;
}

Node* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // A root awaiting destruction is passed over, so a replacement with the same name is found in
    // the same frame.
    for (const auto& r : roots_)
        if (r->name == head && !r->destroyPending()) return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

void Scene::registerComponent(Component* c) {
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    settled_.push_back(0);
    // onAttach runs at once even inside a batch; only the waking waits.
    c->onAttach(*this);
    if (batchDepth_ > 0)
        pendingWake_.push_back(c);
    else
        wake(c);
}

// Can be called repeatedly: awoken_ and enabledCalled_ let each hook through only when due.
void Scene::wake(Component* c) {
    if (!c->node_ || c->destroyPending() || !c->node_->activeInHierarchy()) return;  // woken on activation
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked afresh because Awake may have disabled the component or deactivated its node.
    if (c->enabled_ && !c->enabledCalled_ && c->node_ && c->node_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Scene::endBatch() {
    // Batches nest; only closing the outermost one wakes components.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingWake_);
    // Weak handles are taken before the first hook runs, so a component that a hook gets freed is
    // skipped.
    std::vector<Weak<Component>> weak(batch.begin(), batch.end());
    for (auto& w : weak)
        if (Component* c = w.get()) wake(c);
}

void Scene::onActivationChanged(Node* node, bool nowActive) {
    // Collect first: hooks may change the tree.
    std::vector<Weak<Component>> list;
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A child switched off by its own flag was inactive before and stays so, and its subtree
        // with it. The starting node is exempt, since its own flag may be what changed.
        if (n != node && !n->activeSelf_) continue;
        for (auto& c : n->components_) list.emplace_back(c.get());
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    for (auto& w : list) {
        Component* c = w.get();
        if (!c) continue;
        if (nowActive) {
            if (batchDepth_ == 0) wake(c);
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

// Two passes, so that the Starts due this frame run before the first Update. The count is taken up
// front: components added by hooks wait for the next frame.
void Scene::runStartAndUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        if (settled_[i] & kStarted) continue;
        Component* c = components_[i];
        if (!c || c->started_ || !c->awoken_ || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        settled_[i] |= kStarted;
        c->Start();
    }
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        // Passes only entries started and not known to be quiet: 1 passes, while 0, 3 (quiet) and
        // 7 (gone) are skipped without reading the component.
        if ((settled_[i] & (kStarted | kQuietUpdate)) != kStarted) continue;
        Component* c = components_[i];
        if (c && c->quietUpdate_) settled_[i] |= kQuietUpdate;
        if (!c || c->quietUpdate_ || !c->started_ || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        c->Update();
    }
}

void Scene::runLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        // Tests the late bit only, so an entry of 3, with a quiet Update, still gets its
        // LateUpdate.
        if ((settled_[i] & (kStarted | kQuietLate)) != kStarted) continue;
        Component* c = components_[i];
        if (c && c->quietLateUpdate_) settled_[i] |= kQuietLate;
        if (!c || c->quietLateUpdate_ || !c->started_ || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        c->LateUpdate();
    }
}

void Scene::markSubtree(Node* n) {
    n->destroyPending_ = true;
    for (auto& c : n->components_) c->destroyPending_ = true;
    for (auto& ch : n->children_) markSubtree(ch.get());
}

void Scene::destroy(Node* node) {
    // The mark covers the whole subtree, so a second call, or one for a node below, queues
    // nothing.
    if (!node || node->destroyPending_) return;
    markSubtree(node);
    pendingNodeDestroy_.emplace_back(node);
}

void Scene::destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    pendingComponentDestroy_.emplace_back(c);
}

std::unique_ptr<Node> Scene::detach(Node* n) {
    auto& list = n->parent_ ? n->parent_->children_ : roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == n) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            return owned;
        }
    return nullptr;
}

// Hooks run only if their counterparts did: OnDisable after OnEnable, OnDestroy after Awake. Weak
// handles still resolve during the hooks and read null after markDestroyed(). The object itself is
// freed by the caller.
void Scene::retire(Component* c) {
    c->destroyPending_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->onDetach(*this);
    c->markDestroyed();
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        // The slot is emptied, not erased, so the other components' sceneIndex_ stays right until
        // flushDestroyed closes the gaps.
        components_[c->sceneIndex_] = nullptr;
        settled_[c->sceneIndex_] = kGone;
    }
    needsCompact_ = true;
}

// Each inner call detaches the last child, which is what ends the loop.
void Scene::destroyNow(Node* n) {
    // Children first, so that a parent's OnDestroy still sees a consistent self.
    while (!n->children_.empty()) destroyNow(n->children_.back().get());
    for (auto& c : n->components_) retire(c.get());
    n->markDestroyed();
    // The components were retired above and are freed together with the node.
    std::unique_ptr<Node> owned = detach(n);
    owned.reset();
}

void Scene::flushDestroyed() {
    // Destroy hooks may destroy more; loop until quiet.
    while (!pendingNodeDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Weak<Component>> comps;
        comps.swap(pendingComponentDestroy_);
        for (auto& w : comps) {
            Component* c = w.get();
            if (!c) continue;
            // Read before the erase below, which frees the component.
            Node* n = c->node_;
            retire(c);
            auto& list = n->components_;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].get() == c) {
                    list.erase(list.begin() + static_cast<long>(i));
                    break;
                }
        }
        std::vector<Weak<Node>> nodes;
        nodes.swap(pendingNodeDestroy_);
        for (auto& w : nodes)
            if (Node* n = w.get()) destroyNow(n);
    }
    // Closes gaps in place and keeps the update order: A, null, B becomes A, B, and B's
    // sceneIndex_ goes from 2 to 1.
    if (needsCompact_) {
        size_t kept = 0;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!components_[i]) continue;
            components_[kept] = components_[i];
            settled_[kept] = settled_[i];
            components_[kept]->sceneIndex_ = kept;
            ++kept;
        }
        components_.resize(kept);
        settled_.resize(kept);
        needsCompact_ = false;
    }
}

void Scene::destroyNonPersistent() {
    // destroy() only marks and queues, so roots_ does not change under this loop.
    for (auto& r : roots_)
        if (!r->dontDestroyOnLoad) destroy(r.get());
}

void Scene::destroyAll() {
    // Roots already pending are skipped here, but their earlier queue entries are handled by the
    // same flush.
    for (auto& r : roots_) destroy(r.get());
    flushDestroyed();
}

}  // namespace fx
