// Makes the game's "how to play" clips with FFmpeg's MPEG-4 encoder, so that no video file is
// kept in the repository. Each clip teaches the game in four scenes of three seconds, each with
// its caption in the clip's language, read from the labels: a finger taps the ground and the tank
// drives there; a finger drags back from the tank and the aim line shows where the rocket will
// go; the rocket breaks a mummy into debris; the exit portal opens and the tank drives into it.
// The sky has its language's colour: English blue, Russian red, Kazakh turquoise.
// Usage: ta_make_clips OUTPUT_DIR
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace {

constexpr int kWidth = 256, kHeight = 144, kFps = 12;
// Four scenes of 3 seconds make 12 seconds, which at 12 frames a second is 144 frames per clip.
constexpr int kScenes = 4, kSceneSeconds = 3, kSeconds = kScenes * kSceneSeconds;
/// The labels of the four scenes' captions.
constexpr std::array<int, kScenes> kCaptionLabels{306, 307, 308, 309};

struct Rgb {
    uint8_t r, g, b;
};

struct ClipLook {
    const char* name;
    int language;  // the key of its texts in the labels
    Rgb sky;
};

// The sky's colour is what a test reads back from a decoded frame: keep it in step with
// tests/platform/video.
constexpr ClipLook kClips[] = {
    {"howto_en", 1, {40, 70, 160}},
    {"howto_ru", 2, {170, 40, 50}},
    {"howto_kk", 3, {0, 150, 170}},
};

constexpr Rgb kGround{196, 176, 120}, kTank{60, 120, 50}, kTurret{40, 90, 35}, kWhite{250, 250, 250},
    kMummy{225, 218, 196}, kMummyDark{150, 140, 120}, kRocket{235, 80, 40}, kAim{255, 210, 50},
    kPortal{150, 90, 240}, kPortalCore{120, 230, 255}, kShadow{20, 24, 34};

// One frame in memory: four bytes a pixel in the order red, green, blue, alpha, with rows from the
// top down. makeClip hands this buffer to the scaler as RGBA, so the layout here and the format
// there must agree.
class Picture {
public:
    Picture() : pixels_(kWidth * kHeight * 4, 255) {}
    void fill(float x0, float y0, float x1, float y1, Rgb c) {
        // The far edges are excluded and fractions are cut off, so 36 to 64 paints the 28 columns
        // 36 to 63. The max and min clip shapes that reach past the picture.
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(kHeight, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(kWidth, static_cast<int>(x1)); ++x) set(x, y, c);
    }
    // A ring centred on half the radius and as wide as the radius has no hole: for radius 6 it
    // accepts distances from 3 - 3 = 0 to 3 + 3 = 6.
    void disc(float cx, float cy, float radius, Rgb c) { ring(cx, cy, radius / 2, radius, c); }
    void ring(float cx, float cy, float radius, float width, Rgb c) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The distance is taken from the pixel's centre, hence the half. A negative width
                // matches no pixel.
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (std::fabs(d - radius) <= width / 2) set(x, y, c);
            }
    }
    /// Mixes `c` in at `alpha`.
    void blend(int x, int y, Rgb c, float alpha) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0) return;
        uint8_t* p = &pixels_[(y * kWidth + x) * 4];
        // The cap at 1 keeps the result between the two colours, so it fits a byte; 100 mixed with
        // 200 at 0.5 gives 150.
        auto mix = [alpha](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * std::min(alpha, 1.0f)); };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
    }
    const uint8_t* data() const { return pixels_.data(); }

private:
    // Writes without a bounds check, so callers must clip first, as the loops of fill and ring do.
    void set(int x, int y, Rgb c) {
        uint8_t* p = &pixels_[(y * kWidth + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    std::vector<uint8_t> pixels_;
};

/// Draws text centred on (cx, cy), `size` pixels high, from the font's distance-field glyphs.
void caption(Picture& pic, ta::Font& font, const std::string& text, float cx, float cy, float size, Rgb c) {
    // The layout works in units of the text size, so the width is divided by it: at 14 pixels,
    // (256 - 24) / 14 is about 16.6 units.
    ta::TextLayout layout = ta::layoutText(font, text, ta::TextAlignment::Center, (kWidth - 24) / size);
    const auto& atlas = font.atlasPixels();
    const int side = font.atlasSize();
    for (const ta::GlyphQuad& g : layout.quads) {
        // Font units grow upwards; the picture's rows grow downwards.
        const float x0 = cx + g.min.x * size, x1 = cx + g.max.x * size;
        const float yTop = cy - g.max.y * size, yBottom = cy - g.min.y * size;
        for (int y = static_cast<int>(std::floor(yTop)); y <= static_cast<int>(std::ceil(yBottom)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
                // The pixel centre's place within the glyph as fractions, with fy counted from the
                // bottom to match the font's upward axis. The loops round outwards, so pixels
                // beyond the quad's edges are skipped next.
                const float fx = (x + 0.5f - x0) / (x1 - x0), fy = (yBottom - (y + 0.5f)) / (yBottom - yTop);
                if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
                const float u = g.uvMin.x + (g.uvMax.x - g.uvMin.x) * fx, v = g.uvMin.y + (g.uvMax.y - g.uvMin.y) * fy;
                // A coordinate of exactly 1 would give the index side, one past the last column,
                // so it is clamped.
                const int ax = std::clamp(static_cast<int>(u * side), 0, side - 1);
                const int ay = std::clamp(static_cast<int>(v * side), 0, side - 1);
                const float distance = atlas[static_cast<size_t>(ay) * side + ax] / 255.0f;
                // Turns the stored distance into a soft edge: 0.42 and below is clear, 0.5 is half
                // covered, and 0.58 and above is solid.
                pic.blend(x, y, c, (distance - 0.42f) / 0.16f);
            }
    }
}

// Eases from 0 to 1 with no speed at either end: 0.25 gives about 0.16 and 0.5 gives 0.5. The
// clamp lets callers pass times before the start or after the end, where the motion simply rests.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The point is the centre of the hull; the turret is painted second because it overlaps the hull's
// top rows.
void tank(Picture& pic, float x, float y) {
    pic.fill(x - 14, y - 8, x + 14, y + 8, kTank);
    pic.fill(x - 6, y - 14, x + 6, y - 6, kTurret);
}

// The larger dark disc goes first and leaves a rim of 1.5 pixels round the white one; a pressed
// finger is a pixel smaller.
void finger(Picture& pic, float x, float y, bool pressed) {
    pic.disc(x, y, pressed ? 6 : 7, kShadow);
    pic.disc(x, y, pressed ? 4.5f : 5.5f, kWhite);
}

void mummy(Picture& pic, float x, float y) {
    pic.fill(x - 5, y - 18, x + 5, y + 6, kMummy);
    pic.disc(x, y - 22, 5, kMummy);
    for (float band = y - 14; band < y + 6; band += 5) pic.fill(x - 5, band, x + 5, band + 1, kMummyDark);
}

// Blends a shaft three rows thick, then adds a solid head whose six columns shrink from 11 rows to
// 1. With toX equal to fromX only the head is drawn.
void aimLine(Picture& pic, float fromX, float toX, float y, bool ready) {
    for (float x = fromX; x < toX; x += 1) {
        const float alpha = ready ? 0.9f : 0.45f;
        for (int dy = -1; dy <= 1; ++dy) pic.blend(static_cast<int>(x), static_cast<int>(y) + dy, ready ? kAim : kWhite, alpha);
    }
    for (int i = 0; i < 6; ++i) pic.fill(toX + i, y - 5 + i, toX + i + 1, y + 6 - i, ready ? kAim : kWhite);
}

// Builds the whole picture from the frame's index alone, with no state carried over, so each
// motion below is a formula in t. Later shapes cover earlier ones, which makes the drawing order
// matter.
Picture drawFrame(const ClipLook& look, ta::Font& font, const std::vector<std::string>& captions, int index) {
    Picture pic;
    const int horizon = kHeight / 3;
    pic.fill(0, 0, kWidth, horizon, look.sky);
    pic.fill(0, horizon, kWidth, kHeight, kGround);
    const float seconds = static_cast<float>(index) / kFps;
    // Frame 36 is at 3.0 seconds, so it opens scene 1 with t = 0; the last frame, 143, falls in
    // scene 3 at about t = 2.9.
    const int scene = std::min(kScenes - 1, static_cast<int>(seconds / kSceneSeconds));
    const float t = seconds - static_cast<float>(scene * kSceneSeconds);  // within the scene
    const float groundY = kHeight * 0.7f;
    const float left = 50, right = kWidth - 60;

    switch (scene) {
        case 0: {  // a tap on the ground, and the tank drives there
            const bool tapped = t > 0.6f;
            if (!tapped || t < 0.9f) finger(pic, right, groundY + 4, t > 0.4f && t < 0.9f);
            // The remainder restarts the ring every two thirds of a second, growing its radius
            // from 5 towards 11.
            if (tapped) pic.ring(right, groundY, 5 + 6 * std::fmod(t * 1.5f, 1.0f), 2, kWhite);
            // The drive begins at 0.8, after the tap at 0.6, and ends at 2.8, just before the
            // scene does.
            tank(pic, left + (right - left) * smooth((t - 0.8f) / 2.0f), groundY);
            break;
        }
        case 1: {  // a drag back from the tank: the aim line points the other way; the release fires
            // The finger pulls back up to 34 pixels between 0.3 and 1.5 seconds, then holds until
            // the release at 1.9.
            const float pull = smooth((t - 0.3f) / 1.2f) * 34;
            tank(pic, left, groundY);
            if (t < 1.9f) {
                // The line grows 2.2 times as fast as the pull, to about 75 pixels, and changes
                // colour once the pull passes 14.
                aimLine(pic, left + 16, left + 16 + pull * 2.2f, groundY, pull > 14);
                finger(pic, left - pull, groundY + 4, t > 0.2f);
            } else {
                // At 120 pixels a second the rocket covers at most 132 pixels in the remaining 1.1
                // seconds, so it stays inside the picture.
                const float flown = (t - 1.9f) * 120;
                pic.fill(left + 16 + flown, groundY - 2, left + 26 + flown, groundY + 2, kRocket);
            }
            break;
        }
        case 2: {  // the rocket strikes a mummy, which breaks into debris
            tank(pic, left, groundY);
            const float hit = 0.8f;
            if (t < hit) {
                mummy(pic, right, groundY);
                // Goes from the tank's front at 66 to 188 at the moment of the hit; the rocket is
                // 10 long, so its nose is then inside the mummy at 196.
                const float x = left + 16 + (right - 8 - left - 16) * (t / hit);
                pic.fill(x, groundY - 2, x + 10, groundY + 2, kRocket);
            } else {
                const float since = t - hit;
                for (int i = 0; i < 10; ++i) {
                    // In half turns: steps of 0.2 are 36 degrees, so the ten pieces spread evenly
                    // round the full circle.
                    const float angle = 0.6f + 0.2f * static_cast<float>(i);
                    const float speed = 30 + 6 * static_cast<float>(i % 4);
                    const float x = right + std::cos(angle * 3.1416f) * speed * since;
                    // The sine is subtracted because rows grow downwards; the squared term is
                    // gravity, which pulls the pieces back down until the test below hides them
                    // under the ground.
                    const float y = groundY - 10 - std::sin(angle * 3.1416f) * speed * since + 40 * since * since;
                    if (y < groundY + 8) pic.fill(x - 2, y - 2, x + 2, y + 2, i % 2 ? kMummy : kMummyDark);
                }
                // The flash shrinks from 14 to about 3 pixels and is cut off before its radius
                // could reach zero.
                if (since < 0.4f) pic.disc(right, groundY - 10, 14 * (1 - since * 2), {255, 240, 200});
            }
            break;
        }
        default: {  // the portal opens; the tank drives into it
            const float open = smooth(t / 0.6f);
            pic.ring(right, groundY - 12, 14 * open, 5, kPortal);
            pic.disc(right, groundY - 12, 9 * open, kPortalCore);
            // The tank waits 0.6 seconds for the portal to open fully, reaches it at 2.4 and is no
            // longer drawn from 2.5.
            const float x = left + (right - left) * smooth((t - 0.6f) / 1.8f);
            if (t < 2.5f) tank(pic, x, groundY);
            break;
        }
    }
    caption(pic, font, captions[static_cast<size_t>(scene)], kWidth / 2.0f, horizon / 2.0f, 14, kWhite);
    return pic;
}

/// The four captions in a language, from the labels.
std::vector<std::string> captionsOf(const nlohmann::json& labels, int language) {
    std::vector<std::string> out;
    for (int id : kCaptionLabels) {
        std::string text;
        for (const auto& label : labels.at("_labels"))
            if (label.at("_id") == id)
                for (const auto& t : label.at("translations"))
                    if (t.at("key") == language) text = t.at("value").get<std::string>();
        // A missing or empty text stops the run instead of giving a clip with a blank caption. If
        // an id or language occurs twice, the last one read is used.
        if (text.empty()) throw std::runtime_error("the labels have no text " + std::to_string(id) + " in language " + std::to_string(language));
        out.push_back(text);
    }
    return out;
}

// FFmpeg reports errors as negative numbers; this turns them into exceptions that main prints, and
// lets zero and positive results pass.
void check(int rc, const std::string& what) {
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        throw std::runtime_error(what + ": " + text);
    }
}

// Sends one frame to the encoder and writes whatever packets are ready, which may be none or
// several. A null frame tells the encoder that the input has ended, so it gives out what it still
// holds.
void writePackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
    check(avcodec_send_frame(codec, frame), "encode");
    AVPacket* packet = av_packet_alloc();
    for (;;) {
        int rc = avcodec_receive_packet(codec, packet);
        // EAGAIN means that the encoder wants another frame first, and EOF that it is fully
        // drained; neither is a failure.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
        check(rc, "encode");
        // Writing the header may change the stream's time base. If it became 1/12288, frame 3,
        // counted in twelfths of a second, would turn into 3 * 1024 = 3072.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the loop can use
        // it again.
        check(av_interleaved_write_frame(format, packet), "write");
    }
    av_packet_free(&packet);
}

void makeClip(const ClipLook& look, ta::Font& font, const std::vector<std::string>& captions,
              const std::filesystem::path& file) {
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
    // Such a container keeps the codec's setup data in its own header, and the encoder must know
    // this before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(codec, encoder, nullptr), "open the encoder");
    // Must follow the opening of the encoder, which fills in the setup data copied here.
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
        // The encoder may still hold the buffer of the last frame; this gives the frame a new one
        // in that case, so that drawing does not alter a picture waiting to be encoded.
        check(av_frame_make_writable(frame), "frame");
        Picture pic = drawFrame(look, font, captions, i);
        const uint8_t* planes[1] = {pic.data()};
        const int strides[1] = {kWidth * 4};
        sws_scale(toYuv, planes, strides, 0, kHeight, frame->data, frame->linesize);
        // Counted in the codec's time base of 1/12 second, so frame 24 shows at 2 seconds.
        frame->pts = i;
        writePackets(codec, format, stream, frame);
    }
    // Drains the encoder; this must come before the trailer, after which no packet can be added.
    writePackets(codec, format, stream, nullptr);
    check(av_write_trailer(format), path);
    sws_freeContext(toYuv);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a step throws and 0 once every clip is written. Clips
// finished before a failure stay in the directory.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        std::ifstream labelsFile(TA_LABELS_FILE);
        if (!labelsFile) throw std::runtime_error(std::string("cannot read ") + TA_LABELS_FILE);
        const nlohmann::json labels = nlohmann::json::parse(labelsFile);
        ta::Font& font = ta::Font::standard();
        for (const ClipLook& look : kClips)
            makeClip(look, font, captionsOf(labels, look.language),
                     std::filesystem::path(argv[1]) / (std::string(look.name) + ".mp4"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ta_make_clips: %s\n", e.what());
        return 1;
    }
    return 0;
}
