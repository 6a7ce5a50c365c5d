#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/asset.h"

namespace ta {

class AssetStore;

/// A video file under the assets folder. Loading checks that FFmpeg can open it and reads its
/// size and length; the frames are decoded while a VideoPlayer plays it.
class VideoClip : public Asset {
public:
    static void describe(Describe<VideoClip>&) {}
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    /// Seconds; 0 when the file does not say.
    double length = 0;
};

/// Lets `store` load ".mp4", ".mkv" and ".webm" assets as video clips.
void addVideoLoaders(AssetStore& store);

}  // namespace ta
