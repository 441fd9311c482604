/*
 * Hands each line to the live captures first and then, unless one of them silences it, to stderr.
 * One mutex guards the capture list and the print level, and a Capture is on the list for exactly
 * its lifetime.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace fx {

namespace {
std::mutex g_mutex;
std::vector<Log::Capture*> g_captures;
LogLevel g_minPrint = LogLevel::Info;
const char* Prefix(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "info: ";
    case LogLevel::Warning: return "warning: ";
    default: return "error: ";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    bool quiet = false;
    for (Capture* c : g_captures) {
        c->lines_.push_back({level, std::string(text)});
        // One capture without echo is enough to silence stderr, even when a nested one has echo
        // set.
        quiet = quiet || !c->echo;
    }
    if (quiet || level < g_minPrint) return;
    // A string_view need not end in a null, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetMinPrintLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_minPrint = level;
}

bool Log::Prints(LogLevel level) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return level >= g_minPrint;
}

Log::Capture::Capture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_captures.push_back(this);
}

Log::Capture::~Capture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Found by address and not popped from the back, so captures may end in any order.
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

bool Log::Capture::contains(std::string_view f) const { return count(f) > 0; }

bool Log::Capture::contains(LogLevel level, std::string_view f) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(f) != std::string::npos) return true;
    return false;
}

int Log::Capture::count(std::string_view f) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(f) != std::string::npos) ++n;
    return n;
}

}  // namespace fx
