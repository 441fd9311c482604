#pragma once
// The game's bridge to the host application: static calls by host class name and method name
// with text and integer arguments, and the host's messages (receiver name, method name, one
// text), queued from any thread and delivered on the main thread between frames. Each call goes
// to the host transport of the running App.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/LogText.h"
#include "engine/platform/Host.h"

namespace fx {
class Component;
}

using HostArg = fx::HostArg;
using HostCall = fx::HostCall;
using fx::LogSafeText;

class HostBridge {
public:
    using Receiver = fx::HostTransport::Receiver;

    // The host serving one class name (null removes it); the default host serves every other class.
    static void SetHost(const std::string& className, fx::Host* host);
    static void SetDefaultHost(fx::Host* host);
    static void CallStatic(const std::string& className, const std::string& method, std::vector<HostArg> args = {});

    // Thread-safe. Delivered between frames to the receiver registered under that name.
    static void SendMessage(const std::string& receiver, const std::string& method, const std::string& text);
    // Main thread. Returns an id for UnregisterReceiver; a later registration under the same
    // name replaces the earlier one.
    static int RegisterReceiver(const std::string& name, Receiver handler);
    static void UnregisterReceiver(int id);
    static bool HasReceiver(const std::string& name);
    // Forgets hosts and receivers (tests).
    static void Reset();
    // The running App's transport, or null when no App runs.
    static fx::HostTransport* Transport();
    // The transport of the App a component lives in (a bridge class registers its receiver there).
    static fx::HostTransport* TransportOf(const fx::Component& component);
};

// Length of a UTF-8 text in UTF-16 code units (invalid bytes count one each).
size_t Utf16Length(const std::string& utf8);
