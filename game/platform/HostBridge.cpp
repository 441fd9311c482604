/*
 * Forwards each static call to the host transport of the App that is running and keeps no state of
 * its own. Setting hosts, calling, sending and registering go through Need, which logs a warning
 * when no App runs; unregistering, querying and resetting ask Transport directly and then quietly
 * do nothing. Utf16Length stands apart from the bridge and only counts.
 */
#include "game/platform/HostBridge.h"

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

// The static API has no scene to ask: it serves code outside components (the player record,
// tests, the fuzz targets) through the App that is running.
fx::HostTransport* HostBridge::Transport() {
    fx::App* app = fx::App::TryGet();
    return app ? &app->host() : nullptr;
}

fx::HostTransport* HostBridge::TransportOf(const fx::Component& component) {
    fx::App* app = component.app();
    // A component without an App falls back to the running one, so the result is null only when
    // neither exists.
    return app ? &app->host() : Transport();
}

namespace {
fx::HostTransport* Need(const char* what) {
    fx::HostTransport* t = HostBridge::Transport();
    if (!t) fx::Log::Warning(std::string("[HostBridge] ") + what + " with no application running; dropped");
    return t;
}
}  // namespace

void HostBridge::SetHost(const std::string& className, fx::Host* host) {
    if (auto* t = Need("a host was set")) t->setHost(className, host);
}

void HostBridge::SetDefaultHost(fx::Host* host) {
    if (auto* t = Need("a host was set")) t->setDefaultHost(host);
}

void HostBridge::CallStatic(const std::string& className, const std::string& method, std::vector<HostArg> args) {
    if (auto* t = Need("a host call was made")) t->call(className, method, std::move(args));
}

void HostBridge::SendMessage(const std::string& receiver, const std::string& method, const std::string& text) {
    if (auto* t = Need("a host message arrived")) t->send(receiver, method, text);
}

int HostBridge::RegisterReceiver(const std::string& name, Receiver handler) {
    auto* t = Need("a receiver was registered");
    // With no App the handler is dropped and the id is 0, which HostSimCards reads as not
    // registered.
    return t ? t->addReceiver(name, std::move(handler)) : 0;
}

void HostBridge::UnregisterReceiver(int id) {
    if (auto* t = Transport()) t->removeReceiver(id);
}

bool HostBridge::HasReceiver(const std::string& name) {
    auto* t = Transport();
    return t && t->hasReceiver(name);
}

void HostBridge::Reset() {
    if (auto* t = Transport()) t->reset();
}

size_t Utf16Length(const std::string& s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked before the continuation bytes are read, so a sequence cut off at
        // the end never reads past the text. A bad byte counts one unit and the scan moves on by
        // one byte: E2 82 alone gives 2.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            ++units;
            ++i;
            continue;
        }
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}
