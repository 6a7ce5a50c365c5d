/*
 * Plays a clip or a file url into a texture, driven by the Video service. Enabling registers the
 * player and may leave a start pending; advance() then carries out that start, reopens the stream
 * if the chosen file or looping changed, adds the elapsed time and shows the frame due. The stream
 * exists only while the player plays, and openedFile_ and openedLooping_ record what it was opened
 * with.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/video/video.h"
#include "platform/video/video_stream.h"

namespace ta {

void VideoPlayer::describe(Describe<VideoPlayer>& d) {
    d.field("clip", &VideoPlayer::clip)
        .field("url", &VideoPlayer::url)
        .field("source", &VideoPlayer::source)
        .field("playOnAwake", &VideoPlayer::playOnAwake)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("targetTexture", &VideoPlayer::targetTexture)
        .state("_playing", &VideoPlayer::playing_)
        .state("_time", &VideoPlayer::time_)
        .state("_framesShown", &VideoPlayer::framesShown_)
        .message("play", &VideoPlayer::play)
        .message("stop", &VideoPlayer::stop);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

std::string VideoPlayer::chosenFile() const {
    if (source == VideoSource::VideoClip) return clip ? clip->file.string() : "";
    if (url.empty()) return "";
    // A "file:" url names a file of the assets, as a plain name does; nothing else is played.
    std::string name = url;
    if (name.rfind("file:", 0) == 0) {
        name = name.substr(5);
        if (name.rfind("//", 0) == 0) name = name.substr(2);
        if (name.empty()) throw std::runtime_error("the url '" + url + "' names no file");
    }
    // Checked after the prefix is gone, so a colon left in the name, as in "http:", is refused.
    if (name.find(':') != std::string::npos)
        throw std::runtime_error("the url '" + url + "' is refused: only files of the assets are played, nothing is fetched");
    try {
        return engine().assets().resolve(name).string();
    } catch (const FieldError& e) {
        throw std::runtime_error(e.what());
    }
}

// Drops the old stream first, so after a failure no stream and no file name remain. An empty
// choice fails silently; errors are logged here and not thrown.
bool VideoPlayer::open(bool background) {
    stream_.reset();
    openedFile_.clear();
    try {
        std::string file = chosenFile();
        if (file.empty()) return false;
        stream_ = std::make_unique<VideoStream>(file, isLooping, background);
        openedFile_ = file;
        openedLooping_ = isLooping;
        return true;
    } catch (const std::runtime_error& e) {
        Log::error("VideoPlayer on '" + object().name() + "': " + e.what());
        return false;
    }
}

void VideoPlayer::play() {
    if (playing_) return;
    time_ = 0;
    framesShown_ = 0;
    playing_ = open(service_ ? service_->background() : false);
}

void VideoPlayer::stop() {
    playing_ = false;
    stream_.reset();
    openedFile_.clear();
    time_ = 0;
}

void VideoPlayer::show(const VideoFrame& frame) {
    ++framesShown_;
    if (!targetTexture) return;
    Texture& target = *targetTexture;
    target.width = frame.width;
    target.height = frame.height;
    target.pixels = frame.pixels;
    // Tells the renderer that the pixels must be uploaded again.
    ++target.version;
}

void VideoPlayer::advance(float seconds, bool background) {
    if (awakePlayPending_) {
        awakePlayPending_ = false;
        play();
    }
    if (!playing_) return;
    // What the player plays may change while it plays (another language's clip): start that.
    std::string file;
    // A refused url leaves the name empty, which differs from openedFile_, so open() below meets
    // the same error, logs it and playback stops.
    try {
        file = chosenFile();
    } catch (const std::runtime_error&) {
    }
    if (file != openedFile_ || isLooping != openedLooping_) {
        time_ = 0;
        if (!open(background)) {
            playing_ = false;
            return;
        }
    }
    time_ += seconds;
    // Frames that fell due together are skipped except the last, so framesShown_ rises by at most
    // one a call.
    if (auto frame = stream_->frameAt(time_)) show(*frame);
    // The stream counts as ended only when its queue is empty too, so the last frames are still
    // shown. Unlike stop(), this leaves time_ at the end position.
    if (stream_->ended()) {
        if (std::string error = stream_->error(); !error.empty())
            Log::error("VideoPlayer on '" + object().name() + "': " + error);
        playing_ = false;
        stream_.reset();
        openedFile_.clear();
    }
}

void VideoPlayer::onEnable() {
    service_ = engine().service<Video>();
    if (service_) service_->addPlayer(*this);
    if (targetTexture && targetTexture->pixels.empty() && targetTexture->width > 0 && targetTexture->height > 0) {
        // Black until the first frame arrives, rather than the renderer's white.
        targetTexture->pixels.assign(static_cast<size_t>(targetTexture->width) * targetTexture->height * 4, 0);
        // Every fourth byte is alpha; 255 makes the black opaque.
        for (size_t i = 3; i < targetTexture->pixels.size(); i += 4) targetTexture->pixels[i] = 255;
        ++targetTexture->version;
    }
    awakePlayPending_ = playOnAwake;
}

void VideoPlayer::onDisable() {
    awakePlayPending_ = false;
    // Drops the stream and with it any decoding thread; the texture keeps its picture.
    stop();
    if (service_) service_->removePlayer(*this);
    service_ = nullptr;
}

}  // namespace ta
