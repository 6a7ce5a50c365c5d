#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"

namespace ta {

/// The sound device through SDL2's audio queue, or nullptr with the reason in `whyNot` when there
/// is none. The mixer tops the queue up once a frame, so the voices move on by what the device
/// has played since the last frame; the queue holds about 50 ms ahead. It may be called on a
/// thread of its own, whose SDL state it frees before it returns.
std::unique_ptr<AudioOutput> openSdlAudioOutput(std::string& whyNot);

}  // namespace ta
