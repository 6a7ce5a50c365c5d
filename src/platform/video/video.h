#pragma once
#include <vector>

#include "platform/core/service.h"

namespace ta {

class Engine;
class VideoPlayer;

/// Moves every playing VideoPlayer on once a frame, after the updates, by the frame's real
/// duration. Windowed runs decode on each player's own thread, so that no frame waits for a
/// picture; headless runs decode on the main thread, so that they come out the same every time.
/// Adding the service lets the engine load ".mp4", ".mkv" and ".webm" assets.
class Video : public Service {
public:
    Video(Engine& engine, bool background);

    /// Players register while they are active.
    void addPlayer(VideoPlayer& player);
    void removePlayer(VideoPlayer& player);
    bool background() const { return background_; }

    void afterUpdate() override;

private:
    Engine& engine_;
    bool background_;
    std::vector<VideoPlayer*> players_;
};

}  // namespace ta
