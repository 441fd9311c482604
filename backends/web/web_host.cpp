/*
 * Carries calls from the engine to the page as JSON text, and messages from the page back to a
 * HostTransport. Outgoing calls go through WebHost::call; incoming ones enter at an exported C
 * function, which has no object to work on and so finds the transport through a file-level
 * pointer.
 */
#ifdef __EMSCRIPTEN__
#include "backends/web/web_host.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"

// Returns 0 only when the page has no host; a call that throws is logged here and still returns 1.
EM_JS(int, flyout_host_call, (const char* className, const char* method, const char* argsJson), {
    const H = Module.flyoutHost;
    if (!H || typeof H.call !== "function") return 0;
    try {
        H.call(UTF8ToString(className), UTF8ToString(method), JSON.parse(UTF8ToString(argsJson)));
    } catch (e) {
        console.error("[WebHost] the page's host failed on " + UTF8ToString(method) + ": " + e);
    }
    return 1;
});

namespace {
fx::HostTransport* gTransport = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void flyout_host_message(const char* receiver, const char* method, const char* text) {
    if (!gTransport || !receiver || !method) return;
    gTransport->send(receiver, method, text ? text : "");
}

namespace fx {

WebHost::WebHost(HostTransport& transport) : transport_(transport) { gTransport = &transport_; }

WebHost::~WebHost() {
    // A newer WebHost may have taken the pointer over, and destroying the older one must not cut
    // it off.
    if (gTransport == &transport_) gTransport = nullptr;
}

void WebHost::call(const HostCall& call, HostTransport&) {
    nlohmann::json args = nlohmann::json::array();
    for (const HostArg& a : call.args) {
        if (const auto* s = std::get_if<std::string>(&a)) args.push_back(*s);
        else args.push_back(std::get<int32_t>(a));
    }
    // Texts from outside may hold bytes that are not UTF-8; they go over as U+FFFD.
    const std::string json = args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!flyout_host_call(call.className.c_str(), call.method.c_str(), json.c_str()))
        Log::Warning("[WebHost] the page has no host for " + LogSafeText(call.className, 80) + "." + LogSafeText(call.method, 60));
}

}  // namespace fx
#endif
