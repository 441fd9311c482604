#pragma once
// The browser's side of the engine's storage seams: preferences in IndexedDB, and asset files
// fetched by address into the in-memory file system. Emscripten build only.
#include <functional>
#include <string>

#include "engine/prefs/PrefsStorage.h"

namespace fx {

// The preferences text under one key of the IndexedDB database "flyout" (store "prefs"). The
// page reads it before the game starts, so load() answers at once; store() keeps the text and
// starts a write that is durable when its transaction completes; a connection that closed is
// opened again and every text written again. store() fails while the database is being opened
// again or cannot be written at all (the page then says so once); the page writes the newest
// text again on pagehide.
class IndexedDbPrefsStorage : public PrefsStorage {
public:
    explicit IndexedDbPrefsStorage(std::string key = "prefs") : key_(std::move(key)) {}
    LoadResult load(std::string& text, std::string& error) override;
    bool store(const std::string& text, std::string& error) override;
    bool setAside(std::string& where, std::string& error) override;
    std::string name() const override { return "IndexedDB flyout/prefs/" + key_; }

private:
    std::string key_;
};

// Fetches the file at an asset address (a path relative to the page) unless it is in the file
// system already, writes it there and reports; `onBytes` sees every fetched file (audio decodes).
// An address the server does not have arrives as no file; offline, an error answer, a body cut
// short, an answer not begun within kFetchWaitMs (or a body four times as slow) is a failed
// fetch, asked again by a later load.
constexpr int kFetchWaitMs = 8000;
void FetchAsset(const std::string& address, std::function<void(bool)> arrived,
                const std::function<void(const std::string&, const void*, int)>& onBytes = nullptr);

}  // namespace fx
