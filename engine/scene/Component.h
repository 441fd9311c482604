#pragma once
#include <cstddef>

#include "engine/scene/Object.h"

namespace fx {

class App;
class Node;
class Scene;

// Behaviour attached to a node. Lifecycle: Awake when created (or when its node first becomes
// active), OnEnable/OnDisable as it becomes effectively active, Start on its first frame before
// its first Update, Update every frame, OnDestroy at the end of the frame it was destroyed in.
class Component : public Object {
public:
    ~Component() override = default;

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
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    size_t sceneIndex_ = 0;       // slot in the scene's update list
};

}  // namespace fx
