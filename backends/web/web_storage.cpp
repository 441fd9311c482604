#ifdef __EMSCRIPTEN__
#include "backends/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log/Log.h"

// Module.flyoutPrefs is made by the page's start-up script (flyout_pre.js): the texts read from
// IndexedDB before main, and write(key, text) / aside(key) that start transactions.
EM_JS(char*, flyout_prefs_load, (const char* key, int* state), {
    const P = Module.flyoutPrefs;
    if (!P) { HEAP32[state >> 2] = -1; return 0; }
    const k = UTF8ToString(key);
    const t = P.texts[k];
    if (t === undefined || t === null) { HEAP32[state >> 2] = 0; return 0; }
    if (typeof t !== "string") { HEAP32[state >> 2] = 2; return 0; }
    HEAP32[state >> 2] = 1;
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});

EM_JS(int, flyout_prefs_store, (const char* key, const char* text), {
    const P = Module.flyoutPrefs;
    if (!P) return 0;
    P.write(UTF8ToString(key), UTF8ToString(text));
    return 1;
});

EM_JS(char*, flyout_prefs_aside, (const char* key), {
    const P = Module.flyoutPrefs;
    if (!P) return 0;
    const where = P.aside(UTF8ToString(key));
    const n = lengthBytesUTF8(where) + 1;
    const p = _malloc(n);
    stringToUTF8(where, p, n);
    return p;
});

namespace fx {

namespace {
struct FreeText {
    void operator()(char* p) const { std::free(p); }
};
using Text = std::unique_ptr<char, FreeText>;
}  // namespace

PrefsStorage::LoadResult IndexedDbPrefsStorage::load(std::string& text, std::string& error) {
    int state = 0;
    Text t(flyout_prefs_load(key_.c_str(), &state));
    if (state < 0) {
        error = "the page has no preferences database";
        return LoadResult::Missing;
    }
    if (state == 2) {
        error = "the stored value is not text";
        return LoadResult::Unreadable;
    }
    if (!t) return LoadResult::Missing;
    text = t.get();
    return LoadResult::Loaded;
}

bool IndexedDbPrefsStorage::store(const std::string& text, std::string& error) {
    if (!flyout_prefs_store(key_.c_str(), text.c_str())) {
        error = "the page has no preferences database";
        return false;
    }
    // Durable once the page's transaction completes, a moment later.
    return true;
}

bool IndexedDbPrefsStorage::setAside(std::string& where, std::string& error) {
    Text t(flyout_prefs_aside(key_.c_str()));
    if (!t) {
        error = "the page has no preferences database";
        return false;
    }
    where = t.get();
    return true;
}

namespace {
struct Fetch {
    std::string address;
    std::function<void(bool)> arrived;
    std::function<void(const std::string&, const void*, int)> onBytes;
};

void Loaded(void* arg, void* data, int size) {
    std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
    std::error_code ec;
    const std::filesystem::path p(f->address);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out.write(static_cast<const char*>(data), size);
    out.close();
    if (!out) {
        Log::Error("[WebAssets] could not keep " + f->address);
        f->arrived(false);
        return;
    }
    if (f->onBytes) f->onBytes(f->address, data, size);
    f->arrived(true);
}

void Failed(void* arg) {
    std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
    // A missing level is an ordinary answer; the load reports it as a missing file.
    Log::Debug("[WebAssets] could not fetch " + f->address);
    f->arrived(false);
}
}  // namespace

void FetchAsset(const std::string& address, std::function<void(bool)> arrived, const std::function<void(const std::string&, const void*, int)>& onBytes) {
    struct stat st;
    if (::stat(address.c_str(), &st) == 0) {
        arrived(true);
        return;
    }
    Fetch* f = std::make_unique<Fetch>(Fetch{address, std::move(arrived), onBytes}).release();  // the callbacks take it back
    emscripten_async_wget_data(address.c_str(), f, &Loaded, &Failed);
}

}  // namespace fx
#endif
