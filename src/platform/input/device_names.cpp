/*
 * Turns key, gamepad button and axis names into SDL's own spelling by looking up SDL's code for
 * the name and asking for that code's name. Different spellings of one input thus compare equal
 * afterwards, and an unknown name gives nullopt.
 */
#include "platform/input/device_names.h"

#include <SDL.h>

namespace ta {

std::optional<std::string> keyName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return std::string(SDL_GetKeyName(key));
}

std::optional<std::string> padButtonName(const std::string& name) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
    return std::string(SDL_GameControllerGetStringForButton(button));
}

std::optional<std::string> padAxisName(const std::string& name) {
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
    return std::string(SDL_GameControllerGetStringForAxis(axis));
}

}  // namespace ta
