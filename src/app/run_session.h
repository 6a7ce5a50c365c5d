#pragma once
// What a scripted run does around each frame, windowed or headless: applies the input script,
// lets the autoplay bot play, records the session, writes the trace, and writes the dump when the
// run ends.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/input_script.h"
#include "app/live_reload.h"
#include "app/script_input.h"
#include "app/session_recorder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

struct SessionFiles {
    std::filesystem::path input, dump, trace, log;
    std::filesystem::path record;  // the play session is written here as an input script
    std::vector<std::string> traceObjects;
};

class RunSession {
public:
    /// Reads the input script; throws ScriptError for a bad script or a file that cannot be read.
    RunSession(Engine& engine, SessionFiles files);
    ~RunSession();

    /// Records the session into the record file (when one is set), which starts as `header` says.
    void startRecording(const ScriptHeader& header);
    /// Lets the autoplay bot play `levels` levels in a row with `hand`, in `style`.
    void startAutoplay(int levels, Hand hand = Hand::Pointer, BotStyle style = BotStyle::Fighter);
    /// Loads the scene again after each frame in which one of its files has changed (`--watch`);
    /// `assetsDir` is the run's own assets folder.
    void startWatching(const std::filesystem::path& assetsDir);
    bool watching() const { return reload_ != nullptr; }

    /// Applies the events of frame `frame` (frames count from 0 for the whole run) and the bot's
    /// move.
    void beforeFrame(long frame);
    /// How long frame `frame` lasts: as the script recorded, else `measured`. Call it after
    /// beforeFrame, right before the frame runs.
    float frameDuration(long frame, float measured);
    /// Writes the frame's trace line; with `--watch`, loads the scene again when it changed.
    void afterFrame(long frame);
    /// Frames to run when the command line sets none: a recording's length, the bot's allowance.
    std::optional<long> frameBudget() const;
    /// True when the script or the bot drives the pointer, so that the window's must not.
    bool drivesInput() const;
    /// Writes the dump (when asked for) and ends the recording; `lastFrame` is the index of the
    /// last frame run. Returns the exit code: 3 when the bot has not finished its levels.
    int finish(long lastFrame);

private:
    void apply(const InputEvent& e);
    void writeTraceLine(long frame);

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
    bool replay_ = false;  // the script is a recorded session
    std::optional<long> endFrame_;
    std::vector<std::pair<long, float>> durations_;  // from which frame on, how long
    size_t nextDuration_ = 0;
    std::optional<float> recordedDuration_;  // the duration in force
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<AutoplayBot> bot_;
    std::unique_ptr<LiveReload> reload_;
};

/// Frames an autoplay run may take when the command line sets no limit: ten minutes of play.
inline constexpr long kAutoplayFrames = 36000;

}  // namespace ta
