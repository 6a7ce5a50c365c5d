#pragma once
// Writes a play session as an input script (docs/headless.md): the header, every input event fed
// to the pointer, the touch count, the keys and the gamepad, the named messages a script sent,
// each change of the frame duration and of the screen's size, and the end. The file is written as the session goes, so a
// session that ends badly keeps what it played.
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/input_script.h"
#include "platform/core/engine.h"

namespace ta {

class SessionRecorder {
public:
    /// Opens `file` and writes the header; throws ScriptError when it cannot be written.
    SessionRecorder(Engine& engine, const std::filesystem::path& file, const ScriptHeader& header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Frame `frame` is about to run for `seconds`; what is fed from now on belongs to it.
    void beginFrame(long frame, float seconds);
    /// Frame `frame` has run; what is fed from now on belongs to the next.
    void endFrame(long frame) { frame_ = frame + 1; }
    /// A named message sent by the input script in the current frame.
    void sent(const InputEvent& send);
    /// The session ended after frame `lastFrame`.
    void finish(long lastFrame);

private:
    void write(const InputEvent& e);

    Engine& engine_;
    std::ofstream out_;
    std::filesystem::path file_;
    long frame_ = 0;
    std::optional<float> seconds_;
    int width_ = 0, height_ = 0, touches_ = 0;
};

}  // namespace ta
