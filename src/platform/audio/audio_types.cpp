/*
 * Makes the sound types known to the type registry under their serialised names.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"

namespace ta {

void registerAudioTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<AudioClip>("AudioClip");
    registry.add<AudioSource>("AudioSource");
}

}  // namespace ta
