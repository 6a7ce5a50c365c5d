#pragma once
// Wires the engine's services and the game's component types into one program. Each subsystem
// adds its one line in platform_setup.cpp.
#include <string>

#include "platform/core/engine.h"

namespace ta {

struct PlatformOptions {
    bool headless = true;
    int screenWidth = 1280;   // virtual screen of a headless run, window size otherwise
    int screenHeight = 720;
};

/// Registers every component and asset type of the engine and the game (once per process).
void registerAllTypes();
/// Adds the engine's services (physics, navigation, input, audio, rendering) to `engine`.
void addPlatformServices(Engine& engine, const PlatformOptions& options);

}  // namespace ta
