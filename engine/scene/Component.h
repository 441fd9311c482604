#pragma once
#include <cstddef>

#include "engine/scene/Object.h"

namespace fx {

class App;
class Node;
class Scene;

// A component kind's identity, so that getComponent compares pointers instead of walking RTTI
// (dynamic_cast with its string compares was most of a bot frame). Each engine kind names
// itself and its base with FX_COMPONENT; a kind that does not is still found, by dynamic_cast.
struct ComponentKind {
    const ComponentKind* base;
};

#define FX_COMPONENT(Self, Base)                                   \
public:                                                            \
    using FxKindSelf = Self;                                       \
    static constexpr ::fx::ComponentKind kKind{&Base::kKind};      \
    const ::fx::ComponentKind* kind() const override { return &kKind; }

// Behaviour attached to a node. Lifecycle: Awake when created (or when its node first becomes
// active), OnEnable/OnDisable as it becomes effectively active, Start on its first frame before
// its first Update, Update every frame, OnDestroy at the end of the frame it was destroyed in.
class Component : public Object {
public:
    using FxKindSelf = Component;
    static constexpr ComponentKind kKind{nullptr};
    ~Component() override = default;

    // The most derived kind that declared itself, and whether this is `k` or derived from it.
    virtual const ComponentKind* kind() const { return &kKind; }
    bool isKind(const ComponentKind* k) const {
        // The kind is kept from when the component was attached: getComponent asks every
        // component of a node, many times a frame, and a virtual call each is dear in the browser.
        for (const ComponentKind* p = kind_ ? kind_ : kind(); p; p = p->base)
            if (p == k) return true;
        return false;
    }

    Node* node() const { return node_; }
    // The scene and App this component lives in; null before it is attached or in a bare scene.
    Scene* scene() const;
    App* app() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults do nothing and say so, and the frame loop stops calling them (most
    // components of a level have neither).
    virtual void Update() { quietUpdate_ = true; }
    virtual void LateUpdate() { quietLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application is about to end (App::notifyApplicationQuit), delivered once.
    virtual void OnApplicationQuit() {}

protected:
    // Engine kinds (renderers, colliders, cameras, canvases) keep scene-wide lists through these.
    virtual void onAttach(Scene&) {}
    virtual void onDetach(Scene&) {}

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    const ComponentKind* kind_ = nullptr;  // kind(), once attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool quietUpdate_ = false, quietLateUpdate_ = false;  // the default Update / LateUpdate
    size_t sceneIndex_ = 0;       // slot in the scene's update list
};

}  // namespace fx
