/*
 * Turns template JSON into a checked TemplateAsset and builds scene nodes from it. Parse() and
 * FromJson() refuse a badly shaped node tree up front, and Build() relies on that when it walks
 * the same tree. Build() creates nodes parent first and lets registered factories read component
 * fields through TemplateFields. References between nodes and inactive states are collected on the
 * way, and Instantiate() applies them once the whole tree exists.
 */
#include "engine/assets/Template.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace fx {

using nlohmann::json;

namespace {
// The root is depth 0, so 65 levels pass. CheckNode and Build both recurse once per level, and
// this bounds them for a template that came through FromJson.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxNodes = 200000;

// `count` is shared by the whole walk, so the limit holds for the tree and not per branch; exactly
// 200000 nodes still pass. Entries inside "components" are not looked at here, because Build skips
// the malformed ones.
bool CheckNode(const json& n, int depth, size_t& count, std::string& error) {
    if (!n.is_object()) {
        error = "node is not an object";
        return false;
    }
    if (depth > kMaxDepth) {
        error = "nesting too deep";
        return false;
    }
    if (++count > kMaxNodes) {
        error = "too many nodes";
        return false;
    }
    if (n.contains("components") && !n["components"].is_array()) {
        error = "components is not a list";
        return false;
    }
    if (n.contains("children")) {
        if (!n["children"].is_array()) {
            error = "children is not a list";
            return false;
        }
        for (const auto& c : n["children"])
            if (!CheckNode(c, depth + 1, count, error)) return false;
    }
    return true;
}

// Takes a list of exactly n numbers or an object with the first n of x, y, z, w; further keys in
// an object are ignored. `out` may be partly written when this returns false, so callers read into
// a local array and copy it on success.
bool ReadVec(const json& j, float* out, int n) {
    if (j.is_array() && static_cast<int>(j.size()) == n) {
        for (int i = 0; i < n; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
            // A number too large for a float, such as 1e39, becomes infinite and must not reach
            // transforms or colours.
            if (!std::isfinite(out[i])) return false;
        }
        return true;
    }
    if (j.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !it->is_number()) return false;
            out[i] = it->get<float>();
            if (!std::isfinite(out[i])) return false;
        }
        return true;
    }
    return false;
}
}  // namespace

bool ParseColor(const json& j, vec4& out) {
    if (j.is_string()) {
        // "#RRGGBB" as the templates write it; the leading '#' may be left out.
        const std::string& s = j.get_ref<const std::string&>();
        return ParseHexColor(!s.empty() && s[0] == '#' ? s : "#" + s, out);
    }
    float f[4];
    // [1, 0.5, 0] becomes (1, 0.5, 0, 1). An object does not get this default alpha: it needs all
    // four of x, y, z and w.
    if (j.is_array() && j.size() == 3 && ReadVec(j, f, 3)) {
        out = vec4(f[0], f[1], f[2], 1.0f);
        return true;
    }
    if (ReadVec(j, f, 4)) {
        out = vec4(f[0], f[1], f[2], f[3]);
        return true;
    }
    return false;
}

// `doc` is taken by value so that its tree can be moved into the asset instead of copied. The
// materials are read first and the root is moved last.
std::shared_ptr<TemplateAsset> TemplateAsset::FromJson(json doc, const std::string& address, std::string& error) {
    if (!doc.is_object() || !doc.contains("root")) {
        error = "template has no root";
        return nullptr;
    }
    size_t count = 0;
    if (!CheckNode(doc["root"], 0, count, error)) return nullptr;
    auto t = std::make_shared<TemplateAsset>();
    t->address = address;
    if (doc.contains("materials") && doc["materials"].is_object()) {
        for (auto& [name, m] : doc["materials"].items()) {
            // An entry that is not an object still yields a material with default values, so
            // components naming it find one. The objects belong to the asset and are handed out by
            // pointer to every instance built from it.
            auto mat = std::make_shared<Material>();
            mat->name = name;
            if (m.is_object()) {
                if (m.contains("color")) ParseColor(m["color"], mat->color);
                if (m.contains("accent")) ParseColor(m["accent"], mat->accent);
                if (m.contains("emission") && m["emission"].is_number()) mat->emission = m["emission"].get<float>();
            }
            t->materials[name] = mat;
        }
    }
    t->root = std::move(doc["root"]);
    return t;
}

std::shared_ptr<TemplateAsset> TemplateAsset::Parse(const std::string& text, const std::string& address, std::string& error) {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "template is not valid JSON";
        return nullptr;
    }
    return FromJson(std::move(doc), address, error);
}

// ------------------------------------------------------------------ fields

const json* TemplateFields::raw(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}
void TemplateFields::get(const char* key, bool& v) const {
    if (auto* p = raw(key); p && p->is_boolean()) v = p->get<bool>();
}
void TemplateFields::get(const char* key, int& v) const {
    // 3.0 counts as a float in the JSON library and is ignored here. 3000000000 is ignored too, as
    // it does not fit an int.
    if (auto* p = raw(key); p && p->is_number_integer()) {
        const auto x = p->get<long long>();
        if (x >= INT32_MIN && x <= INT32_MAX) v = static_cast<int>(x);
    }
}
void TemplateFields::get(const char* key, uint32_t& v) const {
    // The parser marks non-negative integers as unsigned, so -1 fails this test; 4294967296 passes
    // it and is stopped by the range check.
    if (auto* p = raw(key); p && p->is_number_unsigned()) {
        const auto x = p->get<unsigned long long>();
        if (x <= UINT32_MAX) v = static_cast<uint32_t>(x);
    }
}
void TemplateFields::get(const char* key, float& v) const {
    if (auto* p = raw(key); p && p->is_number()) {
        const float x = p->get<float>();
        if (std::isfinite(x)) v = x;
    }
}
void TemplateFields::get(const char* key, std::string& v) const {
    if (auto* p = raw(key); p && p->is_string()) v = p->get<std::string>();
}
void TemplateFields::get(const char* key, vec2& v) const {
    float f[2];
    if (auto* p = raw(key); p && ReadVec(*p, f, 2)) v = vec2(f[0], f[1]);
}
void TemplateFields::get(const char* key, vec3& v) const {
    float f[3];
    if (auto* p = raw(key); p && ReadVec(*p, f, 3)) v = vec3(f[0], f[1], f[2]);
}
void TemplateFields::getColor(const char* key, vec4& v) const {
    if (auto* p = raw(key)) ParseColor(*p, v);
}
MaterialPtr TemplateFields::material(const char* key) const {
    auto* p = raw(key);
    if (!p || !p->is_string()) return nullptr;
    auto it = asset_.materials.find(p->get<std::string>());
    return it == asset_.materials.end() ? nullptr : it->second;
}
// Names that are not found are left out, so positions can shift: with "b" unknown, ["a", "b", "c"]
// gives two materials and "c" sits at index 1.
std::vector<MaterialPtr> TemplateFields::materials(const char* key) const {
    std::vector<MaterialPtr> out;
    auto* p = raw(key);
    if (!p || !p->is_array()) return out;
    for (const auto& e : *p) {
        if (!e.is_string()) continue;
        auto it = asset_.materials.find(e.get<std::string>());
        if (it != asset_.materials.end()) out.push_back(it->second);
    }
    return out;
}
// The named node may not be built yet, so the lookup is queued for Instantiate(). The path starts
// at the instance's root, not at the node owning the component, and an empty path means the root
// itself.
void TemplateFields::node(const char* key, Weak<Node>& out) const {
    const json* p = raw(key);
    if (!p || !p->is_string()) return;
    const std::string path = p->get<std::string>();
    // The queued function writes through this address later, so `out` must live inside the
    // component and not be a local of the factory, which has returned by then.
    Weak<Node>* target = &out;
    fixups_.push_back([path, target](Node* root) { *target = path.empty() ? root : root->find(path); });
}

// ------------------------------------------------------------------ registry

const ComponentRegistry::Factory* ComponentRegistry::Find(const std::string& type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

// ------------------------------------------------------------------ instantiate

namespace {
// Malformed optional values are passed over, leaving the node as createNode() made it. Components
// are made before the children, so a factory cannot count on finding child nodes.
Node* Build(Scene& scene, const ComponentRegistry& registry, const TemplateAsset& tpl, const json& j, Node* parent,
            std::vector<std::function<void(Node*)>>& fixups,
            std::vector<std::pair<Node*, bool>>& activity) {
    std::string name = "Node";
    if (j.contains("name") && j["name"].is_string()) name = j["name"].get<std::string>();
    Node* n = scene.createNode(name, parent);
    float f[3];
    if (j.contains("position") && ReadVec(j["position"], f, 3)) n->setLocalPosition({f[0], f[1], f[2]});
    if (j.contains("rotation") && ReadVec(j["rotation"], f, 3)) n->setLocalEulerAngles({f[0], f[1], f[2]});
    if (j.contains("scale") && ReadVec(j["scale"], f, 3)) n->setLocalScale({f[0], f[1], f[2]});
    if (j.contains("layer") && j["layer"].is_number_integer()) {
        const auto l = j["layer"].get<long long>();
        // Layers 0 to 31 are accepted; others leave the node's layer unchanged.
        if (l >= 0 && l < 32) n->layer = static_cast<int>(l);
    }
    // Noted here and applied by Instantiate(). An "active" of true needs no entry.
    if (j.contains("active") && j["active"].is_boolean() && !j["active"].get<bool>()) activity.emplace_back(n, false);
    if (j.contains("components")) {
        for (const auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const std::string type = c["type"].get<std::string>();
            const auto* factory = registry.Find(type);
            if (!factory) {
                Log::Warning("[Template] unknown component type \"" + type + "\" in " + tpl.address);
                continue;
            }
            TemplateFields fields(c, tpl, fixups);
            Component* comp = (*factory)(*n, fields);
            // Disabling comes after the factory, which has by then read the component's fields.
            if (comp && c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>()) comp->setEnabled(false);
        }
    }
    if (j.contains("children"))
        for (const auto& ch : j["children"]) Build(scene, registry, tpl, ch, n, fixups, activity);
    return n;
}
}  // namespace

Node* Instantiate(Scene& scene, const TemplateAsset& tpl, Node* parent) {
    if (App* app = scene.app()) return Instantiate(scene, app->components(), tpl, parent);
    Log::Error("[Template] " + tpl.address + " is built in a scene without an app; no component kinds are known");
    // With an empty registry the nodes, names and transforms are still built, and each component
    // with a type name is skipped with a warning.
    static const ComponentRegistry none;
    return Instantiate(scene, none, tpl, parent);
}

// Both lists belong to this call, so references in one instance resolve within its own tree even
// when the template is built many times.
Node* Instantiate(Scene& scene, const ComponentRegistry& registry, const TemplateAsset& tpl, Node* parent) {
    scene.beginBatch();
    std::vector<std::function<void(Node*)>> fixups;
    std::vector<std::pair<Node*, bool>> activity;
    Node* root = Build(scene, registry, tpl, tpl.root, parent, fixups, activity);
    // References are resolved before any node is switched off, and both steps stay inside the
    // scene's batch. Nodes are switched off in the order they were built, parents before their
    // children.
    for (auto& fix : fixups) fix(root);
    for (auto& [n, on] : activity) n->setActive(on);
    scene.endBatch();
    return root;
}

}  // namespace fx
