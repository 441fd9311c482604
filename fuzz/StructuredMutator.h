#pragma once
// Mutations that keep an input's shape, so that the fuzzers spend their time past the parser: a
// readable JSON document has one of its values replaced, dropped, copied, renamed, retyped or
// buried under deep nesting, then is written out again. Text that does not read falls back to
// libFuzzer's byte mutations.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/JsonText.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzmut {

using Rng = std::minstd_rand;
using nlohmann::json;

// Edge values of every kind the readers tell apart.
inline json EdgeValue(Rng& r) {
    switch (r() % 16) {
    case 0: return 0;
    case 1: return -1;
    case 2: return 1;
    case 3: return int64_t{2147483647} + static_cast<int64_t>(r() % 2);
    case 4: return int64_t{-2147483648} - static_cast<int64_t>(r() % 2);
    case 5: return uint64_t{18446744073709551615u};
    case 6: return 0.5;
    case 7: return -0.0;
    case 8: return 1e300;
    case 9: return 10001.0;
    case 10: return "42";
    case 11: return true;
    case 12: return nullptr;
    case 13: return json::array();
    case 14: return json::object();
    default: return std::string(1 + r() % 40, static_cast<char>('a' + r() % 26));
    }
}

inline void Collect(json& j, std::vector<json*>& out) {
    out.push_back(&j);
    if (out.size() > 20000 || !j.is_structured()) return;
    for (auto& child : j) Collect(child, out);  // depth is bounded by the parse
}

// Nesting around a value, as text: dumping a tree that deep would itself recurse that deep.
// Past the readers' bound (64) any depth is the same refusal; a few thousand shows it is linear.
inline std::string Bury(const std::string& inner, const std::vector<std::string>& keys, Rng& r) {
    static const int depths[] = {2, 8, 63, 64, 65, 66, 100, 1000, 5000};
    const int depth = depths[r() % (sizeof depths / sizeof *depths)];
    const bool objects = r() % 2 && !keys.empty();
    const std::string open = objects ? "{\"" + keys[r() % keys.size()] + "\":" : "[";
    std::string out;
    out.reserve((open.size() + 1) * static_cast<size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    out.append(static_cast<size_t>(depth), objects ? '}' : ']');
    return out;
}

// One structural change to the JSON text in data[0, size); the result goes back into data when it
// fits maxSize. Returns the new size.
inline size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed, const std::vector<std::string>& keys) {
    Rng r(seed);
    json doc = fx::ParseJsonBounded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.is_discarded() || r() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<json*> nodes;
    Collect(doc, nodes);
    json& n = *nodes[r() % nodes.size()];
    std::string buried;
    switch (r() % 9) {
    case 0: n = EdgeValue(r); break;
    case 1:  // drop a member or an element
        if (n.is_object() && !n.empty()) {
            auto it = n.begin();
            std::advance(it, static_cast<long>(r() % n.size()));
            n.erase(it);
        } else if (n.is_array() && !n.empty()) {
            n.erase(n.begin() + static_cast<long>(r() % n.size()));
        } else {
            n = EdgeValue(r);
        }
        break;
    case 2:  // a member of a known name, or a copy of an element (more of the same)
        if (n.is_object()) n[keys.empty() ? "k" : keys[r() % keys.size()]] = r() % 2 ? EdgeValue(r) : *nodes[r() % nodes.size()];
        else if (n.is_array() && !n.empty() && n.size() < 4000) n.push_back(n[r() % n.size()]);
        else n = *nodes[r() % nodes.size()];
        break;
    case 3:  // a number nudged across a bound
        if (n.is_number_integer()) n = n.get<int64_t>() + static_cast<int64_t>(r() % 5) - 2;
        else if (n.is_number_float()) n = n.get<double>() * -1.0 + 0.25;
        else n = EdgeValue(r);
        break;
    case 4:  // the same value as another kind
        if (n.is_number()) n = n.dump();
        else if (n.is_string()) n = json::array({n});
        else if (n.is_boolean()) n = n.get<bool>() ? 1 : 0;
        else n = EdgeValue(r);
        break;
    case 5:  // a member renamed to another known name
        if (n.is_object() && !n.empty() && !keys.empty()) {
            auto it = n.begin();
            std::advance(it, static_cast<long>(r() % n.size()));
            json v = *it;
            n.erase(it);
            n[keys[r() % keys.size()]] = std::move(v);
        }
        break;
    case 6:  // the value buried under nesting
        buried = Bury(n.dump(-1, ' ', false, json::error_handler_t::replace), keys, r);
        n = "\x01@buried@";
        break;
    case 7: {  // many elements: now and then as many as the largest legal input holds
        if (r() % 4) {
            n = EdgeValue(r);
            break;
        }
        json many = json::array();
        json item = *nodes[r() % nodes.size()];
        if (item.dump(-1, ' ', false, json::error_handler_t::replace).size() > 200) item = EdgeValue(r);
        for (size_t i = 0, count = r() % 2 ? 1 + r() % 40 : 2990 + r() % 20; i < count; ++i) many.push_back(item);
        n = std::move(many);
        break;
    }
    default: n = *nodes[r() % nodes.size()]; break;
    }
    std::string text = doc.dump(r() % 2 ? -1 : 1, ' ', false, json::error_handler_t::replace);
    if (!buried.empty()) {
        const std::string mark = "\"\\u0001@buried@\"";
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), buried);
    }
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

}  // namespace fuzzmut
