#pragma once
// What a scripted run does around each frame, windowed or headless: applies the input script,
// writes the trace, and writes the dump when the run ends.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/script_input.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

struct SessionFiles {
    std::filesystem::path input, dump, trace, log;
    std::vector<std::string> traceObjects;
};

class RunSession {
public:
    /// Reads the input script; throws ScriptError for a bad script or a file that cannot be read.
    RunSession(Engine& engine, SessionFiles files);
    ~RunSession();

    /// Applies the events of frame `frame` (frames count from 0 for the whole run).
    void beforeFrame(long frame);
    /// Writes the frame's trace line.
    void afterFrame(long frame);
    /// Writes the dump (when asked for); `lastFrame` is the index of the last frame run.
    void finish(long lastFrame);

private:
    void apply(const InputEvent& e);

    Engine& engine_;
    SessionFiles files_;
    std::vector<InputEvent> events_;
    size_t next_ = 0;
    std::vector<Vec2> pendingReleases_;  // clicks come up in the frame after their press
    std::unique_ptr<ScriptInputTarget> input_;
    std::unique_ptr<LogCapture> log_;  // only while a dump or a trace is asked for
    size_t tracedLines_ = 0;
    std::ofstream trace_, logFile_;
    int logSink_ = 0;
};

}  // namespace ta
