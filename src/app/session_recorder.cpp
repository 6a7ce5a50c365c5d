/*
 * Listens to the Input service and writes what it is fed as lines of an input script. Every event
 * is stamped with frame_, which beginFrame() sets and endFrame() moves on, so input arriving
 * between two frames counts for the later one. Touch counts, durations and screen sizes are
 * compared with the last known value and written only on a change. RunSession hands over the
 * script's messages through sent(), and finish() closes the script with its end event.
 */
#include "app/session_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/json_text.h"
#include "platform/input/input.h"
#include "platform/view/screen.h"

namespace ta {

SessionRecorder::SessionRecorder(Engine& engine, const std::filesystem::path& file, const ScriptHeader& header)
    : engine_(engine), out_(file), file_(file) {
    if (!out_) throw ScriptError("cannot write the recording " + file.string());
    out_ << jsonText(headerLine(header)) << '\n';
    // The starting size is only remembered, not written as an event; beginFrame() compares later
    // sizes with it.
    if (Screen* screen = engine_.service<Screen>()) {
        width_ = screen->width();
        height_ = screen->height();
    }
    Input* input = engine_.service<Input>();
    // Without an input service the recording still gets messages, durations, size changes and the
    // end.
    if (!input) return;
    // The listener holds `this`, so the recorder must stay at one address and take the listener
    // away when it is destroyed.
    input->setFeedListener([this](const Input::Event& fed) {
        // What a key or a pad made of the pointer, the replay makes again from the key or pad.
        if (fed.derived) return;
        InputEvent e{};
        e.frame = frame_;
        switch (fed.kind) {
            case Input::Kind::Touches:
                // Only a change is news: the window reports the count again with every button.
                if (fed.touches == touches_) return;
                touches_ = fed.touches;
                e.kind = InputEvent::Kind::Touches;
                e.touches = fed.touches;
                write(e);
                return;
            case Input::Kind::Key:
            case Input::Kind::PadButton:
                e.kind = fed.kind == Input::Kind::Key ? InputEvent::Kind::Key : InputEvent::Kind::PadButton;
                e.device = fed.name;
                e.down = fed.down;
                write(e);
                return;
            case Input::Kind::PadAxis:
                e.kind = InputEvent::Kind::PadAxis;
                e.device = fed.name;
                e.value = fed.value;
                write(e);
                return;
            // The three pointer kinds set just the phase here and share the code after the switch;
            // the other kinds have returned by then.
            case Input::Kind::Down:
                e.phase = PointerPhase::Down;
                break;
            case Input::Kind::Move:
                e.phase = PointerPhase::Move;
                break;
            case Input::Kind::Up:
                e.phase = PointerPhase::Up;
                break;
        }
        e.kind = InputEvent::Kind::Pointer;
        e.screen = fed.at;
        write(e);
    });
}

SessionRecorder::~SessionRecorder() {
    // Left in place, the listener would write through a destroyed recorder at the next input
    // event.
    if (Input* input = engine_.service<Input>()) input->setFeedListener({});
}

void SessionRecorder::beginFrame(long frame, float seconds) {
    frame_ = frame;
    if (Screen* screen = engine_.service<Screen>();
        screen && (screen->width() != width_ || screen->height() != height_)) {
        width_ = screen->width();
        height_ = screen->height();
        InputEvent e{};
        e.kind = InputEvent::Kind::Screen;
        e.frame = frame;
        e.width = width_;
        e.height = height_;
        write(e);
    }
    // seconds_ starts empty, so the first frame always writes its duration. Frames of 0, 0.016,
    // 0.016 and 0.02 seconds write one at frames 0, 1 and 3.
    if (seconds_ != seconds) {
        seconds_ = seconds;
        InputEvent e{};
        e.kind = InputEvent::Kind::Duration;
        e.frame = frame;
        e.seconds = seconds;
        write(e);
    }
}

void SessionRecorder::sent(const InputEvent& send) {
    InputEvent e = send;
    // The script's own frame number is replaced by the current one, as an event may be applied
    // later than the frame it names.
    e.frame = frame_;
    write(e);
}

void SessionRecorder::finish(long lastFrame) {
    InputEvent e{};
    e.kind = InputEvent::Kind::End;
    // Stores the index of the last frame, not a count; RunSession::frameBudget() adds the one when
    // the recording is replayed.
    e.frame = lastFrame;
    write(e);
    // Buffered text is pushed out before the check, or a full disk could go unnoticed until the
    // stream closes.
    out_.flush();
    if (!out_) throw ScriptError("cannot write the recording " + file_.string() + ": " + std::strerror(errno));
}

void SessionRecorder::write(const InputEvent& e) {
    out_ << jsonText(eventLine(e)) << '\n';
    if (!out_) throw ScriptError("cannot write the recording " + file_.string());
}

}  // namespace ta
