#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ta {

/// One decoded picture: RGBA, 8 bits a channel, rows from the top; `time` in seconds from the
/// start of the video.
struct VideoFrame {
    double time = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

/// Reads the video stream of a file with FFmpeg (libavformat, libavcodec, libswscale) and turns
/// its frames into RGBA pictures one after the other. Not thread-safe: one thread uses it.
class VideoDecoder {
public:
    /// Opens `file`; throws std::runtime_error naming the file and the problem.
    explicit VideoDecoder(const std::filesystem::path& file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    /// Seconds, 0 when the file does not say.
    double length() const;

    /// The next frame into `out`; false at the end of the video. Throws std::runtime_error
    /// naming the file when the data is broken.
    bool next(VideoFrame& out);
    /// Back to the first frame.
    void rewind();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace ta
