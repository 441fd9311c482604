#pragma once
// The bridge to the host application: static calls by host class name and method name with text
// and integer arguments, and the host's messages (receiver name, method name, one text), queued
// from any thread and delivered on the main thread between frames.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

using HostArg = std::variant<std::string, int32_t>;

struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
    // Argument `i` as text ("" when absent or an integer).
    std::string text(size_t i) const;
};

class IHost {
public:
    virtual ~IHost() = default;
    virtual void CallStatic(const HostCall& call) = 0;
};

class HostBridge {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;

    // The host serving one class name (null removes it); the default host serves every other class.
    static void SetHost(const std::string& className, IHost* host);
    static void SetDefaultHost(IHost* host);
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
};

// A host text cut to a printable, bounded form for log lines.
std::string LogSafeText(const std::string& text, size_t maxChars = 200);
// Length of a UTF-8 text in UTF-16 code units (invalid bytes count one each).
size_t Utf16Length(const std::string& utf8);
