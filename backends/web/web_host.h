#pragma once
// The page as the host: every call by host class and method name goes to the page's host
// script (Module.flyoutHost.call), and the page's messages come back through
// flyout_host_message(receiver, method, text) on the main thread. Emscripten build only.
#include "engine/platform/Host.h"

namespace fx {

class WebHost : public Host {
public:
    // Messages from the page go to this transport until another WebHost is made.
    explicit WebHost(HostTransport& transport);
    ~WebHost() override;
    void call(const HostCall& call, HostTransport& transport) override;

private:
    HostTransport& transport_;
};

}  // namespace fx
