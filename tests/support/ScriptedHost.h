#pragma once
// A host for tests: records every call and answers the way the test says (late, twice, never).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

class ScriptedHost : public fx::Host {
public:
    struct Reply {
        std::string receiver;
        std::string method;
        // The answer's text, built from the call (for example echoing the archive name).
        std::function<std::string(const fx::HostCall&)> text;
        double delaySeconds = 0.0;  // real seconds after the call; 0: the next frame
        int times = 1;              // how many messages each call sends; 0: never answers
    };

    // Serves every class of `transport` that has no host of its own, and answers through it.
    void attach(fx::HostTransport& transport);
    void call(const fx::HostCall& call, fx::HostTransport& transport) override;
    // Answers every later call of `method` with `reply` (replacing an earlier rule).
    ScriptedHost& On(const std::string& method, Reply reply);
    static Reply Text(std::string receiver, std::string method, std::string text, double delay = 0.0, int times = 1);
    // Sends a message now, as the host would (through the transport it was attached to).
    void Answer(const std::string& receiver, const std::string& method, const std::string& text);

    size_t count(const std::string& method) const;
    const fx::HostCall* last(const std::string& method) const;
    std::vector<fx::HostCall> calls;

private:
    std::map<std::string, Reply> rules_;
    fx::HostTransport* transport_ = nullptr;
};
