#pragma once
// Log lines on stderr at four levels (debug lines are printed only on request). Tests capture
// lines with Log::Capture.
#include <string>
#include <string_view>
#include <vector>

namespace fx {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Lines below this level are not printed (they are still captured).
    static void SetMinPrintLevel(LogLevel level);
    // Whether lines of this level reach stderr: a costly debug line is built only when they do.
    static bool Prints(LogLevel level);

    // Collects every line written while it lives (nested captures all receive them).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<LogLine>& lines() const { return lines_; }
        bool contains(std::string_view fragment) const;
        bool contains(LogLevel level, std::string_view fragment) const;
        int count(std::string_view fragment) const;
        void clear() { lines_.clear(); }
        // Also print the captured lines (off by default to keep test output quiet).
        bool echo = false;

    private:
        friend class Log;
        std::vector<LogLine> lines_;
    };
};

}  // namespace fx
