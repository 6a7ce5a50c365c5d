#include "platform/video/video_stream.h"

#include <stdexcept>

namespace ta {

namespace {
/// Frames decoded ahead of the one on show: enough to ride out a slow frame, little memory.
constexpr size_t kFramesAhead = 3;
}  // namespace

VideoStream::VideoStream(const std::filesystem::path& file, bool loop, bool background)
    : loop_(loop), background_(background) {
    // In the background the file is opened and probed on the decoding thread as well, so that a
    // slow or hostile file never holds up a frame.
    if (background_)
        worker_ = std::thread([this, file] { work(file); });
    else
        decoder_ = std::make_unique<VideoDecoder>(file);
}

VideoStream::~VideoStream() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool VideoStream::decodeOne() {
    VideoFrame frame;
    try {
        bool got = decoder_->next(frame);
        if (!got && loop_ && anyFrame_) {
            // A round ends one frame step after its last frame.
            loopStart_ += lastTime_ + (lastStep_ > 0 ? lastStep_ : 1.0 / 30);
            anyFrame_ = false;
            decoder_->rewind();
            got = decoder_->next(frame);
        }
        if (!got) {
            std::lock_guard lock(mutex_);
            ended_ = true;
            return false;
        }
    } catch (const std::runtime_error& e) {
        std::lock_guard lock(mutex_);
        ended_ = true;
        error_ = e.what();
        return false;
    }
    if (anyFrame_ && frame.time > lastTime_) lastStep_ = frame.time - lastTime_;
    lastTime_ = frame.time;
    anyFrame_ = true;
    frame.time += loopStart_;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(frame));
    return true;
}

void VideoStream::work(const std::filesystem::path& file) {
    try {
        decoder_ = std::make_unique<VideoDecoder>(file);
    } catch (const std::runtime_error& e) {
        std::lock_guard lock(mutex_);
        ended_ = true;
        error_ = e.what();
        return;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || queue_.size() < kFramesAhead; });
            if (stopping_) return;
        }
        if (!decodeOne()) return;
    }
}

std::optional<VideoFrame> VideoStream::frameAt(double time) {
    if (!background_) {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (ended_ || (!queue_.empty() && queue_.back().time > time)) break;
            }
            if (!decodeOne()) break;
        }
    }
    std::optional<VideoFrame> due;
    {
        std::lock_guard lock(mutex_);
        while (!queue_.empty() && queue_.front().time <= time) {
            due = std::move(queue_.front());
            queue_.pop_front();
        }
    }
    if (due) wake_.notify_one();
    return due;
}

bool VideoStream::ended() const {
    std::lock_guard lock(mutex_);
    return ended_ && queue_.empty();
}

std::string VideoStream::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace ta
