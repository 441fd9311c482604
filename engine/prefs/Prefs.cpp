#include "engine/prefs/Prefs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace fx {

using nlohmann::json;

std::string Prefs::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/flyout";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/flyout";
    return "./flyout-data";
}

namespace {

// One stored entry, {"t": kind, "v": value}; false when it has another shape.
template <class Value>
bool ReadEntry(const json& e, Value& out) {
    if (!e.is_object()) return false;
    const auto t = e.find("t"), v = e.find("v");
    if (t == e.end() || v == e.end() || !t->is_string()) return false;
    const std::string& kind = t->template get_ref<const std::string&>();
    if (kind == "s" && v->is_string()) {
        out = v->template get<std::string>();
        return true;
    }
    if (kind == "i" && v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            const auto u = v->template get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) return false;
            out = static_cast<int32_t>(u);
            return true;
        }
        const auto i = v->template get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (kind == "f" && v->is_number()) {
        const double d = v->template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    return false;
}

std::string KeyList(const std::vector<std::string>& keys) {
    std::string out = keys.size() == 1 ? "the entry " : "the entries ";
    const size_t shown = keys.size() < 8 ? keys.size() : 8;
    for (size_t i = 0; i < shown; ++i) out += (i ? ", \"" : "\"") + LogSafeText(keys[i], 60) + "\"";
    if (shown < keys.size()) out += " and " + std::to_string(keys.size() - shown) + " more";
    return out;
}

}  // namespace

bool Prefs::open(const std::string& path) { return open(std::make_shared<FilePrefsStorage>(path)); }

bool Prefs::open(std::shared_ptr<PrefsStorage> storage) {
    entries_.clear();
    unreadableKeys_.clear();
    storage_.reset();
    lastWriteOk_ = true;
    writable_ = true;
    if (!storage) return false;
    std::string error;
    if (!storage->open(error)) {
        Log::Error("[Prefs] cannot open " + storage->name() + ": " + error);
        return false;
    }
    storage_ = std::move(storage);
    const std::string name = storage_->name();

    std::string text;
    const auto loaded = storage_->load(text, error);
    if (loaded == PrefsStorage::LoadResult::Missing) return true;
    bool whole = loaded == PrefsStorage::LoadResult::Unreadable;
    if (!whole) {
        // A stored value is never a container: skip deep nesting instead of building it.
        const json doc = json::parse(
            text,
            [](int depth, json::parse_event_t ev, json&) {
                return !(depth >= 3 && (ev == json::parse_event_t::object_start || ev == json::parse_event_t::array_start));
            },
            false);
        if (doc.is_discarded()) {
            whole = true;
            error = "not JSON";
        } else if (!doc.is_object()) {
            whole = true;
            error = "not a JSON object";
        } else {
            for (const auto& [k, v] : doc.items()) {
                Value value;
                if (ReadEntry(v, value)) entries_[k] = std::move(value);
                else unreadableKeys_.push_back(k);
            }
        }
    }
    text.clear();
    if (!whole && unreadableKeys_.empty()) return true;

    const std::string what = whole ? "could not read " + name + " (" + error + ")" : "could not read " + KeyList(unreadableKeys_) + " in " + name;
    std::string where, asideError;
    if (!storage_->setAside(where, asideError)) {
        // Writing now would destroy the only copy of what could not be read.
        writable_ = false;
        Log::Error("[Prefs] " + what + " and could not move it aside (" + asideError + "); left it as it is and will not write to it");
        return true;
    }
    if (whole) {
        entries_.clear();
        Log::Error("[Prefs] " + what + "; kept it as " + where + " and started empty");
        return true;
    }
    Log::Error("[Prefs] " + what + "; kept the file as " + where + " and kept the " + std::to_string(entries_.size()) + " readable entries");
    persist();
    return true;
}

bool Prefs::persist() {
    if (!storage_) return false;
    if (!writable_) {
        lastWriteOk_ = false;
        return false;
    }
    json doc = json::object();
    for (const auto& [k, v] : entries_) {
        if (auto* s = std::get_if<std::string>(&v)) doc[k] = {{"t", "s"}, {"v", *s}};
        else if (auto* i = std::get_if<int32_t>(&v)) doc[k] = {{"t", "i"}, {"v", *i}};
        else {
            const float f = std::get<float>(v);
            doc[k] = {{"t", "f"}, {"v", std::isfinite(f) ? f : 0.0f}};
        }
    }
    std::string error;
    // Invalid UTF-8 in a text is stored replaced, never refused: the write must go through.
    lastWriteOk_ = storage_->store(doc.dump(-1, ' ', false, json::error_handler_t::replace), error);
    if (!lastWriteOk_) Log::Error("[Prefs] could not write " + storage_->name() + ": " + error);
    return lastWriteOk_;
}

void Prefs::SetString(const std::string& k, const std::string& v) {
    entries_[k] = v;
    persist();
}
void Prefs::SetInt(const std::string& k, int32_t v) {
    entries_[k] = v;
    persist();
}
void Prefs::SetFloat(const std::string& k, float v) {
    entries_[k] = v;
    persist();
}
std::string Prefs::GetString(const std::string& k, const std::string& d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : d;
}
int32_t Prefs::GetInt(const std::string& k, int32_t d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<int32_t>(&it->second);
    return s ? *s : d;
}
float Prefs::GetFloat(const std::string& k, float d) const {
    auto it = entries_.find(k);
    if (it == entries_.end()) return d;
    auto* s = std::get_if<float>(&it->second);
    return s ? *s : d;
}
void Prefs::DeleteKey(const std::string& k) {
    if (entries_.erase(k)) persist();
}
void Prefs::DeleteAll() {
    entries_.clear();
    persist();
}
bool Prefs::Save() { return lastWriteOk_; }

}  // namespace fx
