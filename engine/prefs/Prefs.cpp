/*
 * Keeps preferences in a map in memory and rewrites the whole stored JSON text at each change.
 * Opening reads the text with a streaming parser that builds only flat entries, checks each
 * entry's kind and range, and fills the map. If anything was unreadable, the stored text is moved
 * aside before persist may write again; if that fails, writing is switched off. Getters answer
 * from the map alone, and each setter ends in persist.
 */
#include "engine/prefs/Prefs.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace fx {

using nlohmann::json;

// An empty variable counts as unset. Without XDG_DATA_HOME and HOME the folder is relative to the
// working directory.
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
        // The parser stores non-negative numbers as unsigned and negative ones as signed, so each
        // gets its own check: 2147483648 is refused here, and -2147483648 passes below.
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
        // A whole number is accepted too, so 3 becomes 3.0. A value such as 1e39 is refused
        // because it does not fit a float.
        const double d = v->template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    return false;
}

// Builds the store's object of entries in one pass: an entry is a small object of scalars, so a
// container inside one makes that entry unreadable (null) and is skipped, however deep, without
// ever being built.
class EntryReader : public nlohmann::json_sax<json> {
public:
    json doc;
    bool topIsObject = false;

    bool null() override { return scalar(json()); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t&) override { return scalar(json()); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Depth 1 is the store's object and depth 2 an entry; deeper keys are dropped.
    bool key(string_t& k) override {
        if (depth_ == 1) entryKey_ = std::move(k);
        else if (depth_ == 2) field_ = std::move(k);
        return true;
    }
    // Returning false makes sax_parse return false instead of throwing.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool scalar(json v) {
        // A bare value in place of an entry is kept as it is, so that ReadEntry refuses it and its
        // key gets reported.
        if (depth_ == 1) doc[entryKey_] = std::move(v);
        else if (depth_ == 2 && entryIsObject_) entry_[field_] = std::move(v);
        return true;
    }
    // In {"a":{"t":"i","v":5},"b":{"t":[1]}} the close of "a" stores a full entry. The array in
    // "b" reaches depth 3 and clears entryIsObject_, so its 1 is dropped and the close of "b"
    // stores null, which ReadEntry refuses.
    bool open(bool isObject) {
        ++depth_;
        if (depth_ == 1) {
            topIsObject = isObject;
            doc = json::object();
        } else if (depth_ == 2) {
            entryIsObject_ = isObject;
            entry_ = json::object();
        } else if (depth_ == 3) {
            entryIsObject_ = false;
        }
        return true;
    }
    bool close() {
        if (depth_ == 2) doc[entryKey_] = entryIsObject_ ? std::move(entry_) : json();
        --depth_;
        return true;
    }
    int depth_ = 0;
    bool entryIsObject_ = false;
    std::string entryKey_, field_;
    json entry_;
};

// With ten keys, eight are named and "and 2 more" follows, which keeps the log line short.
std::string KeyList(const std::vector<std::string>& keys) {
    std::string out = keys.size() == 1 ? "the entry " : "the entries ";
    const size_t shown = keys.size() < 8 ? keys.size() : 8;
    for (size_t i = 0; i < shown; ++i) out += (i ? ", \"" : "\"") + LogSafeText(keys[i], 60) + "\"";
    if (shown < keys.size()) out += " and " + std::to_string(keys.size() - shown) + " more";
    return out;
}

}  // namespace

bool Prefs::open(const std::string& path) { return open(std::make_shared<FilePrefsStorage>(path)); }

// Drops the previous store's state first, so a failed open leaves an empty, closed store. True
// means the storage opened, even when its text was unreadable or cannot be written.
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
    // Nothing is written here; the first change creates the stored text.
    if (loaded == PrefsStorage::LoadResult::Missing) return true;
    bool whole = loaded == PrefsStorage::LoadResult::Unreadable;
    if (!whole) {
        EntryReader reader;
        const bool parsed = json::sax_parse(text, &reader);
        const json& doc = reader.doc;
        if (!parsed) {
            whole = true;
            error = "not JSON";
        } else if (!reader.topIsObject) {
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
        // The store stays usable in memory with whatever entries were readable, while persist
        // returns false.
        return true;
    }
    if (whole) {
        entries_.clear();
        Log::Error("[Prefs] " + what + "; kept it as " + where + " and started empty");
        return true;
    }
    Log::Error("[Prefs] " + what + "; kept the file as " + where + " and kept the " + std::to_string(entries_.size()) + " readable entries");
    // The stored text has just been moved away, so the readable entries are written back at once;
    // without this the next open would find nothing and start empty.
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
            // JSON has no NaN or infinity: dump would write null, which ReadEntry would refuse at
            // the next open. The map itself keeps the original value.
            doc[k] = {{"t", "f"}, {"v", std::isfinite(f) ? f : 0.0f}};
        }
    }
    std::string error;
    // Invalid UTF-8 in a text is stored replaced, never refused: the write must go through.
    lastWriteOk_ = storage_->store(doc.dump(-1, ' ', false, json::error_handler_t::replace), error);
    // A failed write leaves the change in entries_, so the next successful persist stores it too.
    if (!lastWriteOk_) Log::Error("[Prefs] could not write " + storage_->name() + ": " + error);
    return lastWriteOk_;
}

void Prefs::SetString(const std::string& k, const std::string& v) {
    // Replaces an entry of any kind under this key.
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
    // Kinds are not converted: an entry set by SetInt gives the fallback here, as it does in
    // GetFloat.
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
bool Prefs::IsString(const std::string& k) const {
    auto it = entries_.find(k);
    return it != entries_.end() && std::holds_alternative<std::string>(it->second);
}
bool Prefs::RenameKey(const std::string& from, const std::string& to) {
    auto it = entries_.find(from);
    if (it == entries_.end()) return false;
    // Taken out before the erase, which ends the iterator's entry. An existing `to` is
    // overwritten, and the single persist below stores the removal and the new key together.
    Value v = std::move(it->second);
    entries_.erase(it);
    entries_[to] = std::move(v);
    persist();
    return true;
}
void Prefs::DeleteKey(const std::string& k) {
    // Deleting a missing key causes no write.
    if (entries_.erase(k)) persist();
}
void Prefs::DeleteAll() {
    entries_.clear();
    persist();
}
bool Prefs::Save() { return lastWriteOk_; }

}  // namespace fx
