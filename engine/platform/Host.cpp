/*
 * Routes calls from the program to a host chosen by class name, and carries the host's text
 * messages back to receivers chosen by name. A call runs at once on the caller's stack, while an
 * answer is queued through the App and looks its receiver up only on delivery; sendLater puts a
 * real-time timer before that queue.
 */
#include "engine/platform/Host.h"

#include <atomic>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/log/LogText.h"

namespace fx {

namespace {
// Ids are unique in the process, so that an id can never remove another app's receiver.
std::atomic<int> g_nextReceiverId{1};
}  // namespace

std::string HostCall::text(size_t i) const {
    if (i >= args.size()) return "";
    const auto* s = std::get_if<std::string>(&args[i]);
    return s ? *s : "";
}

void HostTransport::setHost(const std::string& className, Host* host) {
    owned_.erase(className);
    if (host) hosts_[className] = host;
    else hosts_.erase(className);
}

void HostTransport::setHost(const std::string& className, std::unique_ptr<Host> host) {
    Host* raw = host.get();
    setHost(className, raw);
    // Stored only after the call above, which erases whatever owned_ held for this class; in the
    // other order it would destroy the new host.
    if (host) owned_[className] = std::move(host);
}

void HostTransport::setDefaultHost(Host* host) { defaultHost_ = host; }

Host* HostTransport::hostFor(const std::string& className) const {
    auto it = hosts_.find(className);
    return it != hosts_.end() ? it->second : defaultHost_;
}

void HostTransport::call(const std::string& className, const std::string& method, std::vector<HostArg> args) {
    Host* host = hostFor(className);
    if (!host) {
        Log::Warning("[HostBridge] no host serves " + LogSafeText(className, 80) + "." + LogSafeText(method, 40));
        return;
    }
    host->call(HostCall{className, method, std::move(args)}, *this);
}

void HostTransport::send(const std::string& receiver, const std::string& method, const std::string& text) {
    // The name is looked up on delivery, so a receiver registered after this call but before then
    // still gets the message.
    app_.post([this, receiver, method, text] { deliver(receiver, method, text); });
}

void HostTransport::sendLater(double realSeconds, const std::string& receiver, const std::string& method, const std::string& text) {
    app_.timers().after(realSeconds, [this, receiver, method, text] { send(receiver, method, text); }, TimeKind::Real);
}

void HostTransport::deliver(const std::string& receiver, const std::string& method, const std::string& text) {
    auto it = receivers_.find(receiver);
    if (it == receivers_.end() || !it->second.fn) {
        Log::Warning("[HostBridge] no receiver named " + LogSafeText(receiver, 80) + " for " + LogSafeText(method, 80));
        return;
    }
    auto fn = it->second.fn;  // the handler may remove itself
    fn(method, text);
}

int HostTransport::addReceiver(const std::string& name, Receiver handler) {
    const int id = g_nextReceiverId.fetch_add(1);
    receivers_[name] = Entry{id, std::move(handler)};
    return id;
}

// An id whose entry was replaced under the same name matches nothing, so the earlier owner cannot
// remove the later receiver.
void HostTransport::removeReceiver(int id) {
    for (auto it = receivers_.begin(); it != receivers_.end(); ++it)
        if (it->second.id == id) {
            receivers_.erase(it);
            return;
        }
}

// Messages already queued stay queued and end in deliver's warning, unless a receiver of that name
// is added again first.
void HostTransport::reset() {
    hosts_.clear();
    owned_.clear();
    defaultHost_ = nullptr;
    receivers_.clear();
}

}  // namespace fx
