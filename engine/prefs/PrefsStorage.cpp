/*
 * Two storages behind Prefs: one backed by a file, one held in memory with switches that make it
 * fail on demand. Prefs calls open, then load, and stores the text or sets it aside after that.
 * Both report an absent text as Missing and one they cannot read as Unreadable, which is what
 * makes Prefs set it aside.
 */
#include "engine/prefs/PrefsStorage.h"

#include <chrono>
#include <filesystem>

#include "engine/platform/Files.h"

namespace fx {

namespace fs = std::filesystem;

bool FilePrefsStorage::open(std::string& error) {
    const fs::path p(path_);
    if (p.has_parent_path() && !MakeFolders(p.parent_path().string(), &error)) return false;
    const std::string own = p.filename().string();
    // Accepts only temporaries whose target is this store's own file name, since the folder may
    // hold other files.
    RemoveLeftoverTemporaries(p.has_parent_path() ? p.parent_path().string() : ".", [&own](const std::string& name) { return name == own; });
    return true;
}

PrefsStorage::LoadResult FilePrefsStorage::load(std::string& text, std::string& error) {
    switch (ReadFileBounded(path_, kMaxBytes, text, error)) {
    case ReadStatus::Ok: return LoadResult::Loaded;
    case ReadStatus::Missing: return LoadResult::Missing;
    // NotRegular, TooLarge and Failed all end here, so Prefs tries to move such a file aside
    // instead of treating it as absent.
    default: return LoadResult::Unreadable;
    }
}

bool FilePrefsStorage::store(const std::string& text, std::string& error) { return WriteFileDurable(path_, text, &error); }

bool FilePrefsStorage::setAside(std::string& where, std::string& error) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code ec;
    std::string aside = path_ + ".unreadable-" + std::to_string(stamp);
    // A rename would replace an existing file, so taken names are skipped: a stamp of 5 tries
    // "-5", then "-5-1", then "-5-2". symlink_status also counts a dangling link as taken.
    for (int i = 1; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++i)
        aside = path_ + ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
    if (!RenameDurable(path_, aside, &error)) return false;
    where = aside;
    return true;
}

PrefsStorage::LoadResult MemoryPrefsStorage::load(std::string& out, std::string& error) {
    if (!text) return LoadResult::Missing;
    if (unreadable) {
        error = "unreadable";
        return LoadResult::Unreadable;
    }
    out = *text;
    return LoadResult::Loaded;
}

bool MemoryPrefsStorage::store(const std::string& t, std::string& error) {
    if (failStore) {
        error = "store refused";
        return false;
    }
    text = t;
    unreadable = false;
    ++stores;
    return true;
}

bool MemoryPrefsStorage::setAside(std::string& where, std::string& error) {
    if (failSetAside) {
        error = "set aside refused";
        return false;
    }
    setAsideTexts.push_back(text.value_or(""));
    // A later load then reports Missing, as after a file was renamed away.
    text.reset();
    unreadable = false;
    where = "memory#" + std::to_string(setAsideTexts.size());
    return true;
}

}  // namespace fx
