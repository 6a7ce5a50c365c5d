/*
 * Decodes the video stream of one file into RGBA pictures with FFmpeg. The constructor opens the
 * file itself, gives FFmpeg callbacks to read and seek in it, then picks a stream and opens its
 * decoder. After that next() feeds packets to the decoder until a frame comes out and converts it,
 * and rewind() prepares the same objects for another round. State owns the file and the FFmpeg
 * objects, so a constructor that throws halfway still releases what it had made.
 */
#include "platform/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/core/regular_file.h"

namespace ta {

namespace {
std::string averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The containers the game plays. Others, a playlist or a concatenation script above all, would
// name further files or addresses for the library to open.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// Videos are read in pieces of this size through the file the game opened itself.
constexpr int kReadBuffer = 64 * 1024;
// A video may be larger than any other asset, but not without end.
constexpr size_t kVideoBudget = size_t(1) << 30;

/// The library reads the file only through these, never by a name of its own.
int readPacket(void* opaque, uint8_t* buffer, int size) {
    int fd = static_cast<RegularFile*>(opaque)->descriptor();
    for (;;) {
        ssize_t n = ::read(fd, buffer, static_cast<size_t>(size));
        // A signal can interrupt the read before any byte arrives; that is no error, so it tries
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return AVERROR(errno);
        // FFmpeg expects AVERROR_EOF at the end, not a count of 0.
        return n == 0 ? AVERROR_EOF : static_cast<int>(n);
    }
}

int64_t seekTo(void* opaque, int64_t offset, int whence) {
    auto* file = static_cast<RegularFile*>(opaque);
    // AVSEEK_SIZE asks for the file's size and must not move the read position.
    if (whence == AVSEEK_SIZE) return static_cast<int64_t>(file->size());
    // AVSEEK_FORCE is an FFmpeg flag that lseek does not know, so it is masked out of whence.
    off_t at = ::lseek(file->descriptor(), static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}
}  // namespace

struct VideoDecoder::State {
    std::string label;
    std::unique_ptr<RegularFile> file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool drained = false;  // the demuxer is at the end and the decoder has been told so

    // Only a negative code is an FFmpeg error and adds its text; callers without one pass 0.
    [[noreturn]] void fail(const std::string& what, int code) const {
        throw std::runtime_error(label + ": " + what + (code < 0 ? ": " + averror(code) : std::string()));
    }

    // The free functions accept null, so a half-built State is fine. The format context goes
    // before the io it reads through, and closing it leaves a custom io to us. The buffer is freed
    // through io->buffer because FFmpeg may have replaced the one first allocated. The file is a
    // member and outlives this body.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file) : s_(std::make_unique<State>()) {
    s_->label = file.string();
    try {
        s_->file = std::make_unique<RegularFile>(file, kVideoBudget);
    } catch (const FileError& e) {
        throw std::runtime_error(e.what());
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBuffer));
    if (buffer) s_->io = avio_alloc_context(buffer, kReadBuffer, 0, s_->file.get(), readPacket, nullptr, seekTo);
    // Without a context the buffer still belongs to us; av_free also takes the null of a failed
    // av_malloc.
    if (!s_->io) {
        av_free(buffer);
        s_->fail("out of memory", 0);
    }
    s_->format = avformat_alloc_context();
    if (!s_->format) s_->fail("out of memory", 0);
    s_->format->pb = s_->io;
    s_->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Containers that refer to other files (a track's data elsewhere) find every door shut.
    s_->format->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); };
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    // No protocol at all: nothing the file says can make the library open another file or a socket.
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    // On failure this call frees the format context and sets the pointer to null, so ~State() does
    // not free it again. The label serves only as a name, since reading goes through pb.
    int rc = avformat_open_input(&s_->format, s_->label.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0) s_->fail("cannot open the video (an MP4, Matroska or WebM file)", rc);
    if ((rc = avformat_find_stream_info(s_->format, nullptr)) < 0) s_->fail("no stream information", rc);
    const AVCodec* decoder = nullptr;
    s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A negative stream is itself the error code; a found stream without a decoder adds no error
    // text.
    if (s_->stream < 0 || !decoder) s_->fail("no video stream that can be decoded", s_->stream);
    s_->codec = avcodec_alloc_context3(decoder);
    if (!s_->codec) s_->fail("out of memory", 0);
    if ((rc = avcodec_parameters_to_context(s_->codec, s_->format->streams[s_->stream]->codecpar)) < 0)
        s_->fail("bad codec parameters", rc);
    if ((rc = avcodec_open2(s_->codec, decoder, nullptr)) < 0) s_->fail("cannot open the decoder", rc);
    if (s_->codec->width <= 0 || s_->codec->height <= 0) s_->fail("the video has no size", 0);
    s_->packet = av_packet_alloc();
    s_->frame = av_frame_alloc();
    if (!s_->packet || !s_->frame) s_->fail("out of memory", 0);
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
    return s_->codec->width;
}
int VideoDecoder::height() const {
    return s_->codec->height;
}

// Prefers the stream's own duration, counted in its time base: 450000 ticks of 1/90000 make 5
// seconds. The container's duration is the fallback, in units of 1/AV_TIME_BASE second.
double VideoDecoder::length() const {
    const AVStream* stream = s_->format->streams[s_->stream];
    if (stream->duration > 0) return stream->duration * av_q2d(stream->time_base);
    return s_->format->duration > 0 ? static_cast<double>(s_->format->duration) / AV_TIME_BASE : 0;
}

// Asks the decoder for a frame first and reads another packet only when it answers EAGAIN, because
// one packet may yield no frame or several.
bool VideoDecoder::next(VideoFrame& out) {
    for (;;) {
        int rc = avcodec_receive_frame(s_->codec, s_->frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) s_->fail("broken video data", rc);
        if (s_->drained) return false;
        rc = av_read_frame(s_->format, s_->packet);
        if (rc == AVERROR_EOF) {
            s_->drained = true;
            // The null packet starts draining: the decoder hands out the frames it still holds
            // back, then reports AVERROR_EOF, which ends the loop above.
            avcodec_send_packet(s_->codec, nullptr);
            continue;
        }
        if (rc < 0) s_->fail("cannot read the video", rc);
        if (s_->packet->stream_index == s_->stream) {
            rc = avcodec_send_packet(s_->codec, s_->packet);
            // The decoder keeps its own reference to the data, so the packet is released here and
            // reused for the next read.
            av_packet_unref(s_->packet);
            if (rc < 0 && rc != AVERROR(EAGAIN)) s_->fail("broken video data", rc);
        } else {
            av_packet_unref(s_->packet);
        }
    }
    AVFrame* f = s_->frame;
    // Reuses the scaler while size and pixel format stay the same and builds a new one if they
    // change in mid-stream.
    s_->scaler = sws_getCachedContext(s_->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                                      f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s_->scaler) s_->fail("cannot convert the pictures of this video", 0);
    out.width = f->width;
    out.height = f->height;
    // Four bytes a pixel without row padding: 320 by 180 gives 230400 bytes in rows of 1280.
    out.pixels.resize(static_cast<size_t>(f->width) * f->height * 4);
    uint8_t* planes[1] = {out.pixels.data()};
    int strides[1] = {f->width * 4};
    sws_scale(s_->scaler, f->data, f->linesize, 0, f->height, planes, strides);
    const int64_t stamp = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    const AVStream* stream = s_->format->streams[s_->stream];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // Times count from the stream's start: with a time base of 1/90000, stamp 93000 and start
    // 90000 give 3000/90000, about 0.033 seconds. A frame without any stamp gets 0.
    out.time = stamp != AV_NOPTS_VALUE ? (stamp - start) * av_q2d(stream->time_base) : 0;
    av_frame_unref(f);
    return true;
}

void VideoDecoder::rewind() {
    int rc = av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) s_->fail("cannot go back to the start", rc);
    // A drained decoder takes no packets until it is flushed; flushing also drops frames left from
    // before the seek. With drained still set, next() would stop at the first EAGAIN.
    avcodec_flush_buffers(s_->codec);
    s_->drained = false;
}

}  // namespace ta
