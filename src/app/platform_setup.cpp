#include "app/platform_setup.h"

namespace ta {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per subsystem: its register function lists its types.
}

void addPlatformServices(Engine& engine, const PlatformOptions& options) {
    (void)engine;
    (void)options;
    // One line per service, in the order the frame should call them.
}

}  // namespace ta
