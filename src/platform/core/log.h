#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ta {

enum class LogLevel { Info, Warning, Error };

/// Name of a level as it appears in dumps: "info", "warning", "error".
const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The diagnostic log. Lines go to every attached sink; error lines are marked "ERROR" on the
/// console. Process-wide; call from the main thread only.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);

    /// Adds a sink; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    /// Console echo: which levels reach stderr (default: warnings and errors).
    static void setConsoleLevel(LogLevel lowest);
};

/// Collects every log line written while it lives (tests, dumps and traces use it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line's text equals `text` exactly.
    bool contains(const std::string& text) const;
    /// Number of lines whose text equals `text`.
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace ta
