#include "game/platform/HostBridge.h"

#include <map>
#include <mutex>

#include "engine/app/App.h"
#include "engine/log/Log.h"

namespace {

struct State {
    std::map<std::string, IHost*> hosts;
    IHost* defaultHost = nullptr;
    struct Entry {
        int id;
        HostBridge::Receiver fn;
    };
    std::map<std::string, Entry> receivers;
    int nextId = 1;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string HostCall::text(size_t i) const {
    if (i >= args.size()) return "";
    const auto* s = std::get_if<std::string>(&args[i]);
    return s ? *s : "";
}

void HostBridge::SetHost(const std::string& className, IHost* host) {
    if (host) S().hosts[className] = host;
    else S().hosts.erase(className);
}

void HostBridge::SetDefaultHost(IHost* host) { S().defaultHost = host; }

void HostBridge::CallStatic(const std::string& className, const std::string& method, std::vector<HostArg> args) {
    auto it = S().hosts.find(className);
    IHost* host = it != S().hosts.end() ? it->second : S().defaultHost;
    if (!host) {
        fx::Log::Warning("[HostBridge] no host serves " + LogSafeText(className, 80) + "." + LogSafeText(method, 40));
        return;
    }
    host->CallStatic(HostCall{className, method, std::move(args)});
}

void HostBridge::SendMessage(const std::string& receiver, const std::string& method, const std::string& text) {
    fx::App* app = fx::App::TryGet();
    if (!app) {
        fx::Log::Warning("[HostBridge] a host message arrived with no application running; dropped");
        return;
    }
    app->post([receiver, method, text] {
        auto it = S().receivers.find(receiver);
        if (it == S().receivers.end() || !it->second.fn) {
            fx::Log::Warning("[HostBridge] no receiver named " + LogSafeText(receiver, 80) + " for " + LogSafeText(method, 80));
            return;
        }
        auto fn = it->second.fn;  // the handler may unregister itself
        fn(method, text);
    });
}

int HostBridge::RegisterReceiver(const std::string& name, Receiver handler) {
    const int id = S().nextId++;
    S().receivers[name] = State::Entry{id, std::move(handler)};
    return id;
}

void HostBridge::UnregisterReceiver(int id) {
    for (auto it = S().receivers.begin(); it != S().receivers.end(); ++it)
        if (it->second.id == id) {
            S().receivers.erase(it);
            return;
        }
}

bool HostBridge::HasReceiver(const std::string& name) { return S().receivers.count(name) > 0; }

void HostBridge::Reset() {
    S().hosts.clear();
    S().defaultHost = nullptr;
    S().receivers.clear();
}

std::string LogSafeText(const std::string& text, size_t maxChars) {
    std::string out;
    out.reserve(std::min(text.size(), maxChars + 3));
    for (size_t i = 0; i < text.size(); ++i) {
        if (out.size() >= maxChars) {
            // Do not cut a UTF-8 sequence in half.
            while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
            if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
            out += "...";
            return out;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    return out;
}

size_t Utf16Length(const std::string& s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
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
