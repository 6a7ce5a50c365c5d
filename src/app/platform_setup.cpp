#include "app/platform_setup.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace ta {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per subsystem: its register function lists its types.
    registerAudioTypes();
    registerUiTypes();
}

void addPlatformServices(Engine& engine, const PlatformOptions& options) {
    // One line per service, in the order the frame should call them.
    engine.addService(std::make_unique<Input>());
    engine.addService(std::make_unique<UiSystem>(engine));  // after Input: clicks read this frame's pointer
    engine.addService(AudioMixer::create(engine, options.headless));
}

}  // namespace ta
