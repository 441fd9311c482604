#pragma once
// The host transport: the program calls its host (the phone's native side, the web page, or a
// desktop stand-in) by host class name and method name with text and integer arguments, and the
// host answers with text messages addressed to named receivers. Messages may be sent from any
// thread; they are delivered on the main thread between frames. Each App owns one transport, so
// two apps in one process never see each other's receivers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace fx {

class App;
class HostTransport;

using HostArg = std::variant<std::string, int32_t>;

struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
    // Argument `i` as text ("" when absent or an integer).
    std::string text(size_t i) const;
};

// What a backend implements to serve calls of one or more host classes. Answers go back through
// the transport that made the call.
class Host {
public:
    virtual ~Host() = default;
    virtual void call(const HostCall& call, HostTransport& transport) = 0;
};

class HostTransport {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;

    explicit HostTransport(App& app) : app_(app) {}
    HostTransport(const HostTransport&) = delete;
    HostTransport& operator=(const HostTransport&) = delete;

    // The host serving one class name; the default host serves every other class. The first form
    // only refers to a host that its owner keeps alive; the second keeps the host until it is
    // replaced or the App ends. Null removes.
    void setHost(const std::string& className, Host* host);
    void setHost(const std::string& className, std::unique_ptr<Host> host);
    void setDefaultHost(Host* host);
    Host* hostFor(const std::string& className) const;
    void call(const std::string& className, const std::string& method, std::vector<HostArg> args = {});

    // Thread-safe: delivered between frames to the receiver registered under that name.
    void send(const std::string& receiver, const std::string& method, const std::string& text);
    // Main thread: as send, after `realSeconds` of unscaled time (0: the next frame), the way a
    // real host answers some time after the call, never inside it.
    void sendLater(double realSeconds, const std::string& receiver, const std::string& method, const std::string& text);

    // Main thread. Returns an id for removeReceiver; a later registration under the same name
    // replaces the earlier one.
    int addReceiver(const std::string& name, Receiver handler);
    void removeReceiver(int id);
    bool hasReceiver(const std::string& name) const { return receivers_.count(name) > 0; }
    // Forgets hosts and receivers (tests).
    void reset();

    App& app() const { return app_; }

private:
    void deliver(const std::string& receiver, const std::string& method, const std::string& text);
    struct Entry {
        int id;
        Receiver fn;
    };
    App& app_;
    std::map<std::string, Host*> hosts_;
    std::map<std::string, std::unique_ptr<Host>> owned_;
    Host* defaultHost_ = nullptr;
    std::map<std::string, Entry> receivers_;
};

}  // namespace fx
