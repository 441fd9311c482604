#pragma once
// Templates: JSON trees of nodes with components and their fields, instantiated through a
// registry from type names to component classes. Format:
//   { "materials": { "Red": { "color": "#E5484D" } },
//     "root": { "name": "Cube", "active": true, "layer": 8, "position": [0,0,0], "rotation": [0,0,0],
//               "scale": [1,1,1], "components": [ { "type": "BoxCollider", "size": [1,1,1] } ],
//               "children": [ ... ] } }
// Fields that name a material use its key; fields that name a node use a path of child names
// from the template root ("" is the root itself).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Node.h"

namespace fx {

class Scene;

class TemplateAsset : public Asset {
public:
    nlohmann::json root;
    std::map<std::string, MaterialPtr> materials;
    static std::shared_ptr<TemplateAsset> Parse(const std::string& text, const std::string& address, std::string& error);
    static std::shared_ptr<TemplateAsset> FromJson(nlohmann::json doc, const std::string& address, std::string& error);
};
using TemplatePtr = std::shared_ptr<TemplateAsset>;

bool ParseColor(const nlohmann::json& j, vec4& out);

class TemplateFields {
public:
    TemplateFields(const nlohmann::json& j, const TemplateAsset& asset, std::vector<std::function<void(Node*)>>& fixups)
        : j_(j), asset_(asset), fixups_(fixups) {}
    bool has(const char* key) const { return j_.contains(key); }
    const nlohmann::json* raw(const char* key) const;
    // Each reads the field when present and of the right kind; otherwise the value stays.
    void get(const char* key, bool& v) const;
    void get(const char* key, int& v) const;
    void get(const char* key, uint32_t& v) const;
    void get(const char* key, float& v) const;
    void get(const char* key, std::string& v) const;
    void get(const char* key, vec2& v) const;
    void get(const char* key, vec3& v) const;
    void getColor(const char* key, vec4& v) const;
    MaterialPtr material(const char* key) const;
    std::vector<MaterialPtr> materials(const char* key) const;
    // Resolved once the whole tree exists; `root` is the template's root node.
    void node(const char* key, Weak<Node>& out) const;
    template <class T>
    void component(const char* key, Weak<T>& out) const {
        const nlohmann::json* p = raw(key);
        if (!p || !p->is_string()) return;
        const std::string path = p->get<std::string>();
        Weak<T>* target = &out;
        fixups_.push_back([path, target](Node* root) {
            Node* n = path.empty() ? root : root->find(path);
            *target = n ? n->getComponent<T>() : nullptr;
        });
    }

private:
    const nlohmann::json& j_;
    const TemplateAsset& asset_;
    std::vector<std::function<void(Node*)>>& fixups_;
};

// Type names to component classes for one App: each App has its own, so two apps in one
// process never see each other's kinds. Registering a name again replaces its class.
class ComponentRegistry {
public:
    using Factory = std::function<Component*(Node&, const TemplateFields&)>;
    template <class T>
    void Register(const std::string& type, std::function<void(T&, const TemplateFields&)> fill = nullptr) {
        factories_[type] = [fill](Node& n, const TemplateFields& f) -> Component* {
            T* c = n.addComponent<T>();
            if (fill) fill(*c, f);
            return c;
        };
    }
    const Factory* Find(const std::string& type) const;
    bool Has(const std::string& type) const { return Find(type) != nullptr; }
    size_t size() const { return factories_.size(); }

private:
    std::map<std::string, Factory> factories_;
};

// Engine kinds: Camera, BoxCollider, MeshRenderer, TrailRenderer, ParticleBurst, AudioSource, and
// the user-interface elements. Every App registers them in its own registry; game folders
// register their own kinds next to them.
void RegisterEngineComponents(ComponentRegistry& registry);

// Builds a copy of the template under `parent` (a root when null). Components wake up only
// once the whole tree and its references exist. Component types come from `registry`, or from
// the registry of the scene's App.
Node* Instantiate(Scene& scene, const ComponentRegistry& registry, const TemplateAsset& tpl, Node* parent = nullptr);
Node* Instantiate(Scene& scene, const TemplateAsset& tpl, Node* parent = nullptr);

}  // namespace fx
