// The preferences reader on stored texts: never crashes; a text with something unreadable is set
// aside whole and the readable entries are stored again, in a text that reads back cleanly.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fx::Log::Capture quiet;
    quiet.clear();
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto store = std::make_shared<fx::MemoryPrefsStorage>();
    store->text = text;
    fx::Prefs p;
    if (!p.open(store)) std::abort();
    const bool damaged = !store->setAsideTexts.empty();
    if (damaged) {
        // Nothing is lost: the whole original is kept, and the store holds what could be read.
        if (store->setAsideTexts.size() != 1 || store->setAsideTexts[0] != text || store->stores > 1) std::abort();
        if (!p.unreadableKeys().empty() && store->stores != 1) std::abort();
    } else if (store->stores != 0 || store->text != text) {
        std::abort();  // a readable text is never rewritten by opening it
    }
    if (!store->text) return 0;

    // What the store wrote reads back with nothing unreadable and the same entries.
    auto again = std::make_shared<fx::MemoryPrefsStorage>();
    again->text = store->text;
    fx::Prefs q;
    q.open(again);
    if (!q.unreadableKeys().empty() || !again->setAsideTexts.empty()) std::abort();
    if (damaged && q.size() != p.size()) std::abort();
    q.SetInt("\x01probe", 1);
    q.DeleteKey("\x01probe");
    if (damaged && again->text != store->text) std::abort();
    return 0;
}
