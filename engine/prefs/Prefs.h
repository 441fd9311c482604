#pragma once
// Key-value preferences: text, 32-bit integer and float entries in one text, kept by a storage
// (a file on the desktop). Every write is durable when it returns. An entry that cannot be read
// is reported by its key; the stored text holding it is moved aside under a new name, never
// deleted, and the store keeps every entry it could read. When moving aside fails, the store
// leaves the stored text untouched and stops writing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PrefsStorage.h"

namespace fx {

class Prefs {
public:
    // Opens (or creates) the store in the file at `path`; false when the folder cannot be made.
    bool open(const std::string& path);
    // Opens the store on any storage; false when the storage cannot be opened.
    bool open(std::shared_ptr<PrefsStorage> storage);
    // The storage's name (the file's path), or empty.
    std::string path() const { return storage_ ? storage_->name() : std::string(); }
    bool isOpen() const { return storage_ != nullptr; }
    // False after a damaged stored text could not be moved aside: changes then stay in memory.
    bool writable() const { return writable_; }
    // Keys whose entries could not be read at the last open.
    const std::vector<std::string>& unreadableKeys() const { return unreadableKeys_; }

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasKey(const std::string& key) const { return entries_.count(key) > 0; }
    // True when the entry exists and holds a text.
    bool IsString(const std::string& key) const;
    // Moves an entry, of whatever kind, to a new key; false when `from` is missing.
    bool RenameKey(const std::string& from, const std::string& to);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes happen at every change; Save only reports whether the last one worked.
    bool Save();
    size_t size() const { return entries_.size(); }

    static std::string DefaultDataDir();

private:
    using Value = std::variant<std::string, int32_t, float>;
    bool persist();
    std::shared_ptr<PrefsStorage> storage_;
    std::map<std::string, Value> entries_;
    std::vector<std::string> unreadableKeys_;
    bool lastWriteOk_ = true;
    bool writable_ = true;
};

}  // namespace fx
