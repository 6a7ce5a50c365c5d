/*
 * Sends each log line to stderr, if its level is high enough, and then to every attached sink in
 * the order they were added. The console level and the sinks are one process-wide state, created
 * at first use, so logging works even while other statics are being built. LogCapture is such a
 * sink, attached for as long as it lives.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace ta {

namespace {
struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
    LogLevel console = LogLevel::Warning;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, const std::string& text) {
    LogLine line{level, text};
    Sinks& s = sinks();
    if (level >= s.console) {
        const char* mark = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", mark, text.c_str());
    }
    // A sink added during the loop first sees the next line; one removed during it still gets this
    // one.
    auto copy = s.list;  // a sink may add or remove sinks
    for (auto& [id, sink] : copy) sink(line);
}

int Log::addSink(Sink sink) {
    Sinks& s = sinks();
    s.list.emplace_back(s.nextId, std::move(sink));
    // Ids only count up, so a stale id cannot remove a later sink.
    return s.nextId++;
}

void Log::removeSink(int id) {
    auto& list = sinks().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& e) { return e.first == id; }), list.end());
}

void Log::setConsoleLevel(LogLevel lowest) { sinks().console = lowest; }

// The sink holds `this`, so the capture must stay in place. lines_ is declared before id_ and is
// thus ready before the sink is attached.
LogCapture::LogCapture() : id_(Log::addSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }
int LogCapture::count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace ta
