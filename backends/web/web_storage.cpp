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

// Null once the write has started, else why it could not (the page's text, to free).
EM_JS(char*, flyout_prefs_store, (const char* key, const char* text), {
    const P = Module.flyoutPrefs;
    const why = P ? P.write(UTF8ToString(key), UTF8ToString(text)) : "the page has no preferences database";
    if (!why) return 0;
    const n = lengthBytesUTF8(why) + 1;
    const p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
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
    if (Text why{flyout_prefs_store(key_.c_str(), text.c_str())}) {
        error = why.get();
        return false;
    }
    // Durable once the page's transaction completes, a moment later; a transaction that fails
    // opens the database again and writes every text again.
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

// What the page's fetch said, beyond an HTTP status.
constexpr int kNetworkFailed = -1, kTooSlow = -2, kCutShort = -3;

void Keep(Fetch& f, const void* data, int size) {
    std::error_code ec;
    const std::filesystem::path p(f.address);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Written aside and renamed, so that no reader ever sees half a file.
    const std::filesystem::path part(f.address + ".part");
    std::ofstream out(part, std::ios::binary);
    out.write(static_cast<const char*>(data), size);
    out.close();
    if (out) std::filesystem::rename(part, p, ec);
    if (!out || ec) {
        std::filesystem::remove(part, ec);
        Log::Error("[WebAssets] could not keep " + f.address);
        f.arrived(false);
        return;
    }
    if (f.onBytes) f.onBytes(f.address, data, size);
    f.arrived(true);
}
}  // namespace

}  // namespace fx

// The page's answer to one fetch: the bytes of a whole body, or why there are none.
extern "C" EMSCRIPTEN_KEEPALIVE void flyout_fetched(void* arg, int status, const void* data, int size) {
    std::unique_ptr<fx::Fetch> f(static_cast<fx::Fetch*>(arg));
    if (status == 200) return fx::Keep(*f, data, size);
    // The server has no such file: an ordinary answer, which the load reports as a missing file.
    if (status == 404 || status == 410) return f->arrived(true);
    const std::string why = status == fx::kNetworkFailed ? "the network failed"
                            : status == fx::kTooSlow       ? "no answer in time"
                            : status == fx::kCutShort      ? "the body was cut short"
                                                           : "the server answered " + std::to_string(status);
    fx::Log::Warning("[WebAssets] could not fetch " + f->address + ": " + why);
    f->arrived(false);
}

// Whole bodies only: a body shorter than its announced length is a fault of the network, as is
// an answer that does not start within `waitMs` or a body that then takes four times as long.
EM_JS(void, flyout_fetch_asset, (const char* address, void* arg, int waitMs), {
    const url = UTF8ToString(address);
    const ctrl = typeof AbortController === "function" ? new AbortController() : null;
    let done = false;
    const finish = (status, bytes) => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        const n = bytes ? bytes.length : 0;
        const p = n ? _malloc(n) : 0;
        if (n) HEAPU8.set(bytes, p);
        try { _flyout_fetched(arg, status, p, n); } finally { if (p) _free(p); }
    };
    const tooSlow = () => { if (ctrl) ctrl.abort(); finish(-2, null); };
    let timer = setTimeout(tooSlow, waitMs);
    fetch(url, ctrl ? { signal: ctrl.signal } : undefined).then((r) => {
        if (!r.ok) return finish(r.status, null);
        clearTimeout(timer);
        timer = setTimeout(tooSlow, waitMs * 4);
        const announced = Number(r.headers.get("Content-Length"));
        const coded = r.headers.get("Content-Encoding");
        return r.arrayBuffer().then((b) => {
            const bytes = new Uint8Array(b);
            if (announced > 0 && !coded && bytes.length !== announced) return finish(-3, null);
            finish(200, bytes);
        });
    }).catch(() => finish(-1, null));
});

namespace fx {

void FetchAsset(const std::string& address, std::function<void(bool)> arrived, const std::function<void(const std::string&, const void*, int)>& onBytes) {
    struct stat st;
    if (::stat(address.c_str(), &st) == 0) {
        arrived(true);
        return;
    }
    Fetch* f = std::make_unique<Fetch>(Fetch{address, std::move(arrived), onBytes}).release();  // the answer takes it back
    flyout_fetch_asset(address.c_str(), f, kFetchWaitMs);
}

}  // namespace fx
#endif
