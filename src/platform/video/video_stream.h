#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/video/video_decoder.h"

namespace ta {

/// The frames of one video in playing order, looping when asked, with times that keep growing
/// across loops. In the background it decodes a few frames ahead on a thread of its own, so
/// that asking for a frame never waits; otherwise it decodes on the caller's thread exactly
/// what is asked for (headless runs, which must come out the same every time).
class VideoStream {
public:
    /// Opens the file; throws std::runtime_error naming it when it cannot be decoded. In the
    /// background the file is opened on the decoding thread, and a file that cannot be decoded
    /// ends the stream with that error instead.
    VideoStream(const std::filesystem::path& file, bool loop, bool background);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// The last frame due at `time` that has not been handed out yet, or nothing.
    std::optional<VideoFrame> frameAt(double time);
    /// True once no frame will come any more: the end of a video that does not loop, or an error.
    bool ended() const;
    /// The decoding error that ended the stream, or "".
    std::string error() const;

private:
    /// Decodes one frame into the queue; false once the stream has ended. Called with the lock
    /// released; only the decoding thread (or the caller, inline) calls it.
    bool decodeOne();
    /// The decoding thread: opens `file`, then keeps a few frames decoded ahead.
    void work(const std::filesystem::path& file);

    std::unique_ptr<VideoDecoder> decoder_;
    const bool loop_;
    const bool background_;
    double loopStart_ = 0;  // play time at which the current round of a looping video began
    double lastTime_ = 0, lastStep_ = 0;
    bool anyFrame_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<VideoFrame> queue_;
    bool ended_ = false;
    bool stopping_ = false;
    std::string error_;
    std::thread worker_;
};

}  // namespace ta
