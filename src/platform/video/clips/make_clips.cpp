// Makes the game's "how to play" clips with FFmpeg's MPEG-4 encoder, so that no video file is
// kept in the repository. Each clip shows the tank driving to a tapped point and back on a
// ground under a sky of its language's colour: English blue, Russian red, Kazakh turquoise.
// Usage: ta_make_clips OUTPUT_DIR
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 256, kHeight = 144, kFps = 12, kSeconds = 4;

struct Rgb {
    uint8_t r, g, b;
};

struct ClipLook {
    const char* name;
    Rgb sky;
};

// The sky's colour is what a test reads back from a decoded frame: keep it in step with
// tests/platform/video.
constexpr ClipLook kClips[] = {
    {"howto_en", {40, 70, 160}},
    {"howto_ru", {170, 40, 50}},
    {"howto_kk", {0, 150, 170}},
};

class Picture {
public:
    Picture() : pixels_(kWidth * kHeight * 4, 255) {}
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) set(x, y, c);
    }
    void ring(float cx, float cy, float radius, float width, Rgb c) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (std::fabs(d - radius) <= width / 2) set(x, y, c);
            }
    }
    const uint8_t* data() const { return pixels_.data(); }

private:
    void set(int x, int y, Rgb c) {
        uint8_t* p = &pixels_[(y * kWidth + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    std::vector<uint8_t> pixels_;
};

Picture drawFrame(const ClipLook& look, int index) {
    Picture pic;
    const int horizon = kHeight / 3;
    pic.fill(0, 0, kWidth, horizon, look.sky);
    pic.fill(0, horizon, kWidth, kHeight, {196, 176, 120});
    // There and back again over the clip, so that it loops without a jump.
    const float phase = static_cast<float>(index) / (kFps * kSeconds);
    const float travel = phase < 0.5f ? phase * 2 : (1 - phase) * 2;
    const float eased = travel * travel * (3 - 2 * travel);
    const float from = 40, to = kWidth - 50, groundY = kHeight * 0.7f;
    const float target = phase < 0.5f ? to : from;
    const float pulse = 6 + 4 * std::fabs(std::sin(phase * 12.566f));
    pic.ring(target, groundY, pulse, 2.5f, {250, 250, 250});
    const float x = from + (to - from) * eased;
    pic.fill(static_cast<int>(x - 14), static_cast<int>(groundY - 8), static_cast<int>(x + 14),
             static_cast<int>(groundY + 8), {60, 120, 50});
    pic.fill(static_cast<int>(x - 6), static_cast<int>(groundY - 14), static_cast<int>(x + 6),
             static_cast<int>(groundY - 6), {40, 90, 35});
    return pic;
}

void check(int rc, const std::string& what) {
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

void writePackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "encode");
    AVPacket* packet = av_packet_alloc();
    for (;;) {
        int rc = avcodec_receive_packet(codec, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
        check(rc, "encode");
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(format, packet), "write");
    }
    av_packet_free(&packet);
}

void makeClip(const ClipLook& look, const std::filesystem::path& file) {
    const std::string path = file.string();
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), path);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) throw std::runtime_error("FFmpeg has no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = kWidth;
    codec->height = kHeight;
    codec->time_base = {1, kFps};
    codec->framerate = {kFps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = kFps;
    codec->bit_rate = 400000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(codec, encoder, nullptr), "open the encoder");
    check(avcodec_parameters_from_context(stream->codecpar, codec), "stream parameters");
    stream->time_base = codec->time_base;
    check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), path);
    check(avformat_write_header(format, nullptr), path);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    check(av_frame_get_buffer(frame, 0), "frame");
    SwsContext* toYuv = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    for (int i = 0; i < kFps * kSeconds; ++i) {
        check(av_frame_make_writable(frame), "frame");
        Picture pic = drawFrame(look, i);
        const uint8_t* planes[1] = {pic.data()};
        const int strides[1] = {kWidth * 4};
        sws_scale(toYuv, planes, strides, 0, kHeight, frame->data, frame->linesize);
        frame->pts = i;
        writePackets(codec, format, stream, frame);
    }
    writePackets(codec, format, stream, nullptr);
    check(av_write_trailer(format), path);
    sws_freeContext(toYuv);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        for (const ClipLook& look : kClips)
            makeClip(look, std::filesystem::path(argv[1]) / (std::string(look.name) + ".mp4"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ta_make_clips: %s\n", e.what());
        return 1;
    }
    return 0;
}
