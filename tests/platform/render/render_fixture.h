#pragma once
// A test engine with the services a headless run gives the render components.
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/view/screen.h"
#include "platform/view/texture.h"
#include "support/fixture.h"

namespace ta::test {

inline FixtureOptions renderOptions(int screenWidth = 1280, int screenHeight = 720) {
    registerRenderTypes();
    FixtureOptions options;
    options.setUpEngine = [=](Engine& engine) {
        engine.addService(std::make_unique<Screen>(screenWidth, screenHeight));
        engine.addService(std::make_unique<RenderSettings>());
        addTextureLoaders(engine.assets());
    };
    return options;
}

}  // namespace ta::test
