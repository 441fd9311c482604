#pragma once
// Key-value preferences: text, 32-bit integer and float entries in one file. Every write is on
// disk when it returns (temporary file, fsync, rename, fsync of the folder). A file that cannot be
// read is moved aside under a new name, never deleted, and the store starts empty.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace fx {

class Prefs {
public:
    // Opens (or creates) the store at `path`; false when the folder cannot be made.
    bool open(const std::string& path);
    const std::string& path() const { return path_; }
    bool isOpen() const { return !path_.empty(); }

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasKey(const std::string& key) const { return entries_.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes happen at every change; Save only reports whether the last one worked.
    bool Save();
    size_t size() const { return entries_.size(); }

    static std::string DefaultDataDir();
    // Durable whole-file write; false (with the reason) when any step fails.
    static bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
    // Removes a file and syncs its folder; a missing file counts as removed.
    static bool RemoveFileDurable(const std::string& path, std::string* error = nullptr);
    // Creates a folder and its parents; true when it exists afterwards.
    static bool MakeFolders(const std::string& path, std::string* error = nullptr);

private:
    using Value = std::variant<std::string, int32_t, float>;
    bool persist();
    std::string path_;
    std::map<std::string, Value> entries_;
    bool lastWriteOk_ = true;
};

}  // namespace fx
