/*
 * Enters the video component and its clip asset in the shared type registry by name.
 */
#include "platform/video/video_types.h"

#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace ta {

void registerVideoTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<VideoPlayer>("VideoPlayer");
    registry.add<VideoClip>("VideoClip");
}

}  // namespace ta
