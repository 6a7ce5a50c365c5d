/*
 * Handles the two keys that act on the window and the debug view rather than on the game.
 */
#include "app/window_keys.h"

#include <SDL2/SDL.h>

#include "platform/render/debug_draw.h"
#include "platform/render/graphics_settings.h"

namespace ta {

bool handleWindowKey(const SDL_Event& event, GraphicsSettings* graphics, DebugDraw* debugDraw) {
    // SDL sends further key-down events while a key is held; without the repeat test, holding F11
    // would keep switching.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    if (event.key.keysym.sym == SDLK_F11 && graphics) {
        graphics->setFullscreen(!graphics->fullscreen());
        return true;
    }
    if (event.key.keysym.sym == SDLK_F3 && debugDraw) {
        debugDraw->setEnabled(!debugDraw->enabled());
        return true;
    }
    return false;
}

}  // namespace ta
