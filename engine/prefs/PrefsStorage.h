#pragma once
// Where the preferences text lives. The store reads the whole text once, writes the whole text at
// every change, and moves a text it cannot read aside instead of losing it. On the desktop this
// is one file; a web build puts a browser database behind the same three operations.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fx {

class PrefsStorage {
public:
    enum class LoadResult { Missing, Loaded, Unreadable };
    virtual ~PrefsStorage() = default;

    // Prepares the storage (folders, leftovers of interrupted writes); false with the reason.
    virtual bool open(std::string& error) { return true; }
    // The whole stored text. Unreadable: something is stored but cannot be taken as text (too
    // large, not a file, a read error); `error` says why, and setAside can still keep it.
    virtual LoadResult load(std::string& text, std::string& error) = 0;
    // Replaces the stored text; true once the new text survives a crash or a power cut.
    virtual bool store(const std::string& text, std::string& error) = 0;
    // Moves the stored text aside under a new name, never deleting it; `where` names the copy.
    virtual bool setAside(std::string& where, std::string& error) = 0;
    // The storage's name in log lines.
    virtual std::string name() const = 0;
};

// One file, written durably (a temporary of its own, sync, rename, sync of the folder).
class FilePrefsStorage : public PrefsStorage {
public:
    // The largest preferences file read (a full player record and its backup fit many times).
    static constexpr size_t kMaxBytes = 8u << 20;

    explicit FilePrefsStorage(std::string path) : path_(std::move(path)) {}
    bool open(std::string& error) override;
    LoadResult load(std::string& text, std::string& error) override;
    bool store(const std::string& text, std::string& error) override;
    bool setAside(std::string& where, std::string& error) override;
    std::string name() const override { return path_; }

private:
    std::string path_;
};

// A text in memory: an App without a data folder, tests, and the fuzz target.
class MemoryPrefsStorage : public PrefsStorage {
public:
    std::optional<std::string> text;
    bool unreadable = false;  // load reports the text as unreadable
    std::vector<std::string> setAsideTexts;
    bool failStore = false, failSetAside = false;
    int stores = 0;

    LoadResult load(std::string& out, std::string& error) override;
    bool store(const std::string& t, std::string& error) override;
    bool setAside(std::string& where, std::string& error) override;
    std::string name() const override { return "memory"; }
};

}  // namespace fx
