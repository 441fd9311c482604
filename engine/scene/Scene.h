#pragma once
// Owns every node and component; runs the component lifecycle; destroys at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace fx {

class App;

class Scene {
public:
    Scene();
    // The App this scene lives in: its time, timers, tweens, assets, input, random, audio and
    // registries. Null for a bare scene in a test.
    App* app() const { return app_; }
    void setApp(App* app) { app_ = app; }

    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* createNode(std::string name, Node* parent = nullptr);
    // Destruction happens at the end of the frame; children go with their node.
    void destroy(Node* node);
    void destroy(Component* component);
    // Destroys every root not marked dontDestroyOnLoad (a scene switch).
    void destroyNonPersistent();
    void destroyAll();

    size_t rootCount() const { return roots_.size(); }
    Node* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    // First root with that name; with '/' a path below it.
    Node* find(std::string_view path) const;

    // While a batch is open, Awake/OnEnable of new components wait until it closes, so that a
    // template's whole tree and its fields exist before any of its components wakes up.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // The frame phases run by App::step.
    void runStartAndUpdate();
    void runLateUpdate();
    void flushDestroyed();

    template <class T>
    const std::vector<T*>& registry() const;
    template <class T>
    void addToRegistry(T* c);
    template <class T>
    void removeFromRegistry(T* c);

    size_t componentCount() const { return components_.size(); }

    // Goes up whenever a cached world pose of some node is dropped: a cache of world-space data
    // (the collider tree) built at one value is still exact while the value is the same.
    uint64_t transformEpoch() const { return transformEpoch_; }
    // Goes up whenever a registry gains or loses an entry, or an entry changes its shape.
    uint64_t registryEpoch() const { return registryEpoch_; }
    // A registered component changed a field that such caches read (a collider's box).
    void noteRegistryChange() { ++registryEpoch_; }

    // One object of type T per scene, made on first use: per-scene state of an engine facility.
    template <class T>
    T& facility() const;

private:
    friend class Node;
    friend class Component;
    void registerComponent(Component* c);
    void wake(Component* c);
    void onActivationChanged(Node* node, bool nowActive);
    void markSubtree(Node* n);
    void destroyNow(Node* n);
    // Disable, destroy hook, unregister: the component is gone for everyone after this.
    void retire(Component* c);
    std::unique_ptr<Node> detach(Node* n);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;  // update order; null entries are compacted
    // Beside each entry, what the frame's loops may skip without reading the component: started
    // (kStarted), an Update or LateUpdate that does nothing (kQuiet...), or gone (all three).
    // Each only ever becomes true, and most components have no per-frame work at all.
    std::vector<uint8_t> settled_;
    static constexpr uint8_t kStarted = 1, kQuietUpdate = 2, kQuietLate = 4, kGone = 7;
    std::vector<Component*> pendingWake_;
    std::vector<Weak<Node>> pendingNodeDestroy_;
    std::vector<Weak<Component>> pendingComponentDestroy_;
    bool needsCompact_ = false;
    int batchDepth_ = 0;
    App* app_ = nullptr;
    uint64_t transformEpoch_ = 0;
    uint64_t registryEpoch_ = 0;

    struct RegistryBase {
        virtual ~RegistryBase() = default;
    };
    template <class T>
    struct Registry : RegistryBase {
        std::vector<T*> items;
    };
    template <class T>
    struct Facility : RegistryBase {
        T value;
    };
    template <class T>
    Registry<T>& reg() const;
    mutable std::vector<std::pair<const void*, std::unique_ptr<RegistryBase>>> registries_;
};

template <class T>
Scene::Registry<T>& Scene::reg() const {
    static const char key = 0;
    for (auto& [k, r] : registries_)
        if (k == &key) return static_cast<Registry<T>&>(*r);
    registries_.emplace_back(&key, std::make_unique<Registry<T>>());
    return static_cast<Registry<T>&>(*registries_.back().second);
}
template <class T>
T& Scene::facility() const {
    static const char key = 0;
    for (auto& [k, r] : registries_)
        if (k == &key) return static_cast<Facility<T>&>(*r).value;
    registries_.emplace_back(&key, std::make_unique<Facility<T>>());
    return static_cast<Facility<T>&>(*registries_.back().second).value;
}
template <class T>
const std::vector<T*>& Scene::registry() const {
    return reg<T>().items;
}
template <class T>
void Scene::addToRegistry(T* c) {
    reg<T>().items.push_back(c);
    ++registryEpoch_;
}
template <class T>
void Scene::removeFromRegistry(T* c) {
    auto& v = reg<T>().items;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == c) {
            v.erase(v.begin() + static_cast<long>(i));
            ++registryEpoch_;
            return;
        }
}

}  // namespace fx
