/*
 * Logs each incoming call, then looks its method up in the scripted rules and queues the matching
 * reply on the transport; a method with no rule gets no answer. Rules are read at call time, so
 * they must be set beforehand. Answer skips them and sends through the last transport seen.
 */
#include "ScriptedHost.h"

#include "engine/log/Log.h"

void ScriptedHost::attach(fx::HostTransport& transport) {
    transport_ = &transport;
    transport.setDefaultHost(this);
}

void ScriptedHost::call(const fx::HostCall& call, fx::HostTransport& transport) {
    transport_ = &transport;
    calls.push_back(call);
    auto it = rules_.find(call.method);
    if (it == rules_.end()) return;
    // A copy, so a text callback that replaces this rule through On leaves the current reply
    // intact.
    const Reply r = it->second;
    const std::string text = r.text ? r.text(call) : "";
    // With times = 2, two identical messages share one delay.
    for (int i = 0; i < r.times; ++i) transport.sendLater(r.delaySeconds, r.receiver, r.method, text);
}

ScriptedHost& ScriptedHost::On(const std::string& method, Reply reply) {
    rules_[method] = std::move(reply);
    return *this;
}

ScriptedHost::Reply ScriptedHost::Text(std::string receiver, std::string method, std::string text, double delay, int times) {
    Reply r;
    r.receiver = std::move(receiver);
    r.method = std::move(method);
    r.text = [text = std::move(text)](const fx::HostCall&) { return text; };
    r.delaySeconds = delay;
    r.times = times;
    return r;
}

void ScriptedHost::Answer(const std::string& receiver, const std::string& method, const std::string& text) {
    if (!transport_) {
        fx::Log::Error("[ScriptedHost] not attached to a transport");
        return;
    }
    transport_->send(receiver, method, text);
}

size_t ScriptedHost::count(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : calls) n += c.method == method ? 1 : 0;
    return n;
}

const fx::HostCall* ScriptedHost::last(const std::string& method) const {
    // Newest first; the returned pointer is into calls, so recording another call may invalidate
    // it.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}
