/*
 * Turns a parsed input script into calls on the engine, frame by frame, and collects what the run
 * leaves behind. The constructor loads the whole script into an event list, a duration list and an
 * end frame. For each frame the caller then runs beforeFrame(), frameDuration(), the engine's own
 * frame and afterFrame(), in that order, and calls finish() at the end. Captured log lines are
 * shared by the trace, which takes the new ones each frame, and the dump, which wants them from
 * the start.
 */
#include "app/run_session.h"

#include "app/state_dump.h"
#include <cerrno>
#include <cstring>

#include "platform/core/asset_store.h"
#include "platform/core/regular_file.h"
#include "platform/view/screen.h"

namespace ta {

RunSession::RunSession(Engine& engine, SessionFiles files)
    : engine_(engine), files_(std::move(files)), input_(makeScriptInputTarget(engine)) {
    if (!files_.input.empty()) {
        std::string text;
        try {
            text = readTextFile(files_.input);
        } catch (const FieldError& e) {
            // Callers have one exception type to handle for a script, whether it is unreadable or
            // malformed.
            throw ScriptError(e.what());
        }
        events_ = parseInputScript(text, files_.input.string());
        // A header marks a recorded session. A script without one still has its events applied,
        // but does not by itself make drivesInput() true.
        replay_ = parseScriptHeader(text, files_.input.string()).has_value();
        for (const InputEvent& e : events_) {
            // Durations and the end are picked out here because frameDuration() and frameBudget()
            // need them apart from the event stream; apply() passes over them.
            if (e.kind == InputEvent::Kind::Duration) durations_.emplace_back(e.frame, e.seconds);
            if (e.kind == InputEvent::Kind::End) endFrame_ = e.frame;
        }
    }
    if (!files_.dump.empty() || !files_.trace.empty()) log_ = std::make_unique<LogCapture>();
    if (!files_.trace.empty()) {
        trace_.open(files_.trace);
        if (!trace_) throw ScriptError("cannot write trace file " + files_.trace.string());
    }
    if (!files_.log.empty()) {
        logFile_.open(files_.log);
        if (!logFile_) throw ScriptError("cannot write log file " + files_.log.string());
        // Registered last: the sink holds `this`, and if the constructor threw after this point
        // the destructor would not run to remove it.
        logSink_ = Log::addSink([this](const LogLine& l) {
            logFile_ << (l.level == LogLevel::Error ? "ERROR: " : l.level == LogLevel::Warning ? "warning: " : "") << l.text
                     << '\n';
            logFile_.flush();  // a failure stays in the stream's state, reported by finish()
        });
    }
}

RunSession::~RunSession() {
    // Zero stands for no sink. Removal has to happen before the members go, since the sink writes
    // to logFile_.
    if (logSink_) Log::removeSink(logSink_);
}

void RunSession::startRecording(const ScriptHeader& header) {
    if (!files_.record.empty()) recorder_ = std::make_unique<SessionRecorder>(engine_, files_.record, header);
}

void RunSession::startAutoplay(int levels, Hand hand, BotStyle style) {
    bot_ = std::make_unique<AutoplayBot>(engine_, *input_, levels, stdout, hand, style);
}

void RunSession::startWatching(const std::filesystem::path& assetsDir) {
    reload_ = std::make_unique<LiveReload>(engine_, assetsDir);
}

void RunSession::beforeFrame(long frame) {
    // Releases go first, and the list is emptied before apply() adds to it: a click applied in
    // frame 10 presses then and comes up at the start of frame 11.
    for (Vec2 at : pendingReleases_) input_->pointer(PointerPhase::Up, at);
    pendingReleases_.clear();
    while (next_ < events_.size() && events_[next_].frame <= frame) apply(events_[next_++]);
    if (bot_) bot_->beforeFrame(frame);
}

float RunSession::frameDuration(long frame, float measured) {
    // Frames only go forward, and the durations come in frame order.
    while (nextDuration_ < durations_.size() && durations_[nextDuration_].first <= frame)
        recordedDuration_ = durations_[nextDuration_++].second;
    // The last duration reached stays in force. With entries (0, 0.016) and (5, 0.033), frames 0
    // to 4 last 0.016 and later ones 0.033; `measured` counts only until the first entry is
    // reached.
    float seconds = recordedDuration_.value_or(measured);
    // The recorder gets the duration the frame really runs with, so that a recording made during a
    // replay keeps the replayed timing.
    if (recorder_) recorder_->beginFrame(frame, seconds);
    return seconds;
}

std::optional<long> RunSession::frameBudget() const {
    // The end event holds the index of the last frame, and frames count from 0: an end at 99 means
    // 100 frames. It takes precedence over the bot's allowance.
    if (endFrame_) return *endFrame_ + 1;
    if (bot_) return kAutoplayFrames;
    return std::nullopt;
}

bool RunSession::drivesInput() const {
    return replay_ || bot_;
}

void RunSession::apply(const InputEvent& e) {
    std::string where = files_.input.string() + ": line " + std::to_string(e.line) + ": ";
    switch (e.kind) {
        case InputEvent::Kind::Pointer: {
            std::optional<Vec2> at = e.screen;
            // A world point overrides a screen point. It is projected when the event is applied,
            // so it follows the camera as it stands in this frame.
            if (e.world) at = input_->worldToScreen(*e.world);
            if (!at) {
                Log::warning(where + "the world point is not on the screen; pointer event skipped");
                return;
            }
            input_->pointer(e.phase, *at);
            return;
        }
        case InputEvent::Kind::Touches: input_->touches(e.touches); return;
        case InputEvent::Kind::Key: input_->key(e.device, e.down); return;
        case InputEvent::Kind::PadButton: input_->padButton(e.device, e.down); return;
        case InputEvent::Kind::PadAxis: input_->padAxis(e.device, e.value); return;
        case InputEvent::Kind::Click: {
            auto at = input_->widgetCentre(e.target);
            if (!at) {
                Log::warning(where + "no active interface object named '" + e.target + "' to click");
                return;
            }
            input_->pointer(PointerPhase::Down, *at);
            // The release uses the point of the press, even if the widget has moved by the next
            // frame.
            pendingReleases_.push_back(*at);
            return;
        }
        case InputEvent::Kind::Send: {
            SceneObject* to = engine_.scene().find(e.target);
            if (!to) {
                Log::warning(where + "no active object named '" + e.target + "' for '" + e.operation + "'");
                return;
            }
            // Recorded before delivery, so the message is in the recording even when nothing
            // answers it. A message whose target is not found is left out.
            if (recorder_) recorder_->sent(e);
            if (!to->sendMessage(e.operation, e.arg))
                Log::warning(where + "nothing on '" + e.target + "' answers '" + e.operation +
                             "'; the send did nothing");
            return;
        }
        case InputEvent::Kind::Screen:
            if (auto* screen = engine_.service<Screen>()) screen->resize(e.width, e.height);
            return;
        case InputEvent::Kind::Duration:
        case InputEvent::Kind::End:
            return;  // read when the script was loaded
    }
}

void RunSession::afterFrame(long frame) {
    if (recorder_) recorder_->endFrame(frame);
    // The trace comes before the reload, so its line shows the scene as the frame left it.
    if (trace_.is_open()) writeTraceLine(frame);
    if (reload_) reload_->afterFrame();
}

void RunSession::writeTraceLine(long frame) {
    const auto& all = log_->lines();
    // Copies the lines logged since the last trace line: with 5 already traced and 8 captured, it
    // takes the last 3. The copy must be made before the capture is cleared below.
    std::vector<LogLine> lines(all.begin() + static_cast<long>(tracedLines_), all.end());
    tracedLines_ = all.size();
    // Without a dump no one needs the old lines, so the capture is emptied and does not grow with
    // the run. With a dump they stay for finish(), and tracedLines_ marks the place.
    if (files_.dump.empty()) {
        log_->clear();
        tracedLines_ = 0;
    }
    trace_ << jsonText(dumpState(engine_, frame, lines, files_.traceObjects, false)) << '\n';
    // Flushing makes a failed write show up in this frame's check instead of staying in the
    // buffer.
    trace_.flush();
    if (!trace_) throw ScriptError("cannot write trace file " + files_.trace.string() + ": " + std::strerror(errno));
}

int RunSession::finish(long lastFrame) {
    if (recorder_) recorder_->finish(lastFrame);
    if (logFile_.is_open() && !logFile_)
        throw ScriptError("cannot write log file " + files_.log.string() + ": some lines are lost");
    if (!files_.dump.empty()) {
        try {
            // The empty name list means every object, whatever the trace was limited to.
            writeWholeFile(files_.dump, jsonText(dumpState(engine_, lastFrame, log_->lines(), {}, true), 2) + "\n");
        } catch (const FileError& e) {
            throw ScriptError(std::string("dump: ") + e.what());
        }
    }
    // Checked last, so that a run the bot did not finish still has its recording ended and its
    // dump written.
    if (bot_ && !bot_->done()) {
        bot_->reportUnfinished(lastFrame);
        return 3;
    }
    return 0;
}

}  // namespace ta
