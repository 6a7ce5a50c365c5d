/*
 * Keeps the list of registered players and moves each one on by the frame's real time; building
 * the service also installs the video loaders.
 */
#include "platform/video/video.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"

namespace ta {

Video::Video(Engine& engine, bool background) : engine_(engine), background_(background) {
    addVideoLoaders(engine.assets());
}

void Video::addPlayer(VideoPlayer& player) {
    players_.push_back(&player);
}

void Video::removePlayer(VideoPlayer& player) {
    std::erase(players_, &player);
}

void Video::afterUpdate() {
    const float seconds = engine_.time().realDeltaTime();
    // Loops over a copy, so a change to players_ during advance() cannot invalidate the iteration.
    std::vector<VideoPlayer*> players = players_;
    for (VideoPlayer* player : players) player->advance(seconds, background_);
}

}  // namespace ta
