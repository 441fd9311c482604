#pragma once
// A scene node: name, active flags, ordered children, local pose, world pose, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace fx {

class Scene;

// Whether T declared its own kind (FX_COMPONENT), so that a kind id can stand in for dynamic_cast.
template <class T>
concept DeclaresComponentKind = requires { typename T::FxKindSelf; } && std::is_same_v<typename T::FxKindSelf, std::remove_cv_t<T>>;

// `c` as a T, or null.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (DeclaresComponentKind<T>) return c->isKind(&T::kKind) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}

enum class Space { Self, World };

class Node : public Object {
public:
    ~Node() override;

    std::string name;
    int layer = 0;  // physics / culling layer, 0..31

    Scene* scene() const { return scene_; }

    // ---- hierarchy
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    // Direct child by name; with '/' a path of names.
    Node* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves the node under `parent` (null: a root). With worldPositionStays the world pose is kept.
    void setParent(Node* parent, bool worldPositionStays = true);
    bool isChildOf(const Node* ancestor) const;  // self counts
    bool dontDestroyOnLoad = false;

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // ---- local pose
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    void setLocalPosition(const vec3& p) {
        localPosition_ = p;
        markDirty();
    }
    void setLocalRotation(const quat& q) {
        localRotation_ = glm::normalize(q);
        markDirty();
    }
    void setLocalScale(const vec3& s) {
        localScale_ = s;
        markDirty();
    }
    vec3 localEulerAngles() const { return ToEulerDeg(localRotation_); }
    void setLocalEulerAngles(const vec3& deg) {
        localRotation_ = EulerDeg(deg);
        markDirty();
    }

    // ---- world pose (cached; a change of the local pose or the parent dirties the subtree)
    const mat4& localToWorld() const;
    const mat4& worldToLocal() const;
    vec3 position() const { return vec3(localToWorld()[3]); }
    void setPosition(const vec3& world);
    const quat& rotation() const;
    void setRotation(const quat& world);
    const vec3& lossyScale() const;
    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 TransformPoint(const vec3& p) const { return vec3(localToWorld() * vec4(p, 1.0f)); }
    vec3 InverseTransformPoint(const vec3& p) const { return vec3(worldToLocal() * vec4(p, 1.0f)); }
    vec3 TransformDirection(const vec3& d) const { return rotation() * d; }
    vec3 InverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }
    // Turns the node about its own pivot.
    void Rotate(const vec3& axis, float degrees, Space space = Space::Self);

    // ---- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    // Self first, then ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    // Self first, then children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    explicit Node(Scene* scene, std::string name);
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);
    // Drops the cached world pose of this node and everything below it. A node without a cache
    // has none below it either, so the walk stops there.
    void markDirty();

    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};

    // Which parts of the world pose are cached; none at all means the whole subtree is stale.
    enum : uint8_t { kWorld = 1, kInverse = 2, kRotation = 4, kScale = 8 };
    mutable uint8_t cached_ = 0;
    mutable mat4 world_{1.0f}, worldInverse_{1.0f};
    mutable quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable vec3 worldScale_{1.0f};
};

template <class T>
T* Component::getComponent() const {
    return node_ ? node_->getComponent<T>() : nullptr;
}

}  // namespace fx
