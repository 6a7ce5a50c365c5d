#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/view/texture.h"
#include "platform/video/video_clip.h"

namespace ta {

class Video;
class VideoStream;
struct VideoFrame;

/// Where a VideoPlayer takes its video from.
enum class VideoSource { VideoClip = 0, Url = 1 };

/// Plays a video into `targetTexture`, which images, raw images and materials can show. Video
/// runs on real time, so it plays on while the game's time scale is 0 (in the menu). A url is a
/// file under the assets folder ("videos/howto_en.mp4", the same rules as every asset name) or a
/// file the player chose ("file:/home/me/clip.mp4"); nothing is fetched from a network. A file
/// that cannot be played is logged as an error and leaves the player stopped. Nothing advances
/// without the Video service.
class VideoPlayer : public Component {
public:
    static void describe(Describe<VideoPlayer>& d);
    VideoPlayer();
    ~VideoPlayer() override;

    Ref<VideoClip> clip;
    std::string url;
    VideoSource source = VideoSource::VideoClip;
    /// Plays from the first frame after the player becomes active, so that what other components
    /// of the object choose to play while they wake (the clip of the language) is what plays.
    bool playOnAwake = true;
    bool isLooping = false;
    Ref<RenderTexture> targetTexture;

    /// Starts from the beginning of what `source` names (nothing happens when it names nothing;
    /// a file that cannot be played is logged and the player stays stopped). Playing already:
    /// nothing changes.
    void play();
    /// Stops and goes back to the start; the texture keeps the last frame.
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds played since the start (growing across loops).
    double time() const { return time_; }
    /// Frames drawn into the texture since play started.
    int framesShown() const { return framesShown_; }

    /// The Video service: moves playback on by `seconds` of real time and shows the frame due.
    void advance(float seconds, bool background);

    void onEnable() override;
    void onDisable() override;

private:
    /// The file `source` names, "" when it names nothing; throws std::runtime_error for a url that
    /// is refused or leads nowhere.
    std::string chosenFile() const;
    bool open(bool background);
    void show(const VideoFrame& frame);

    bool playing_ = false;
    bool awakePlayPending_ = false;
    double time_ = 0;
    int framesShown_ = 0;
    std::string openedFile_;
    bool openedLooping_ = false;
    std::unique_ptr<VideoStream> stream_;
    Video* service_ = nullptr;
};

}  // namespace ta
