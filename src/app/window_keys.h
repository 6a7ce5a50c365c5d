#pragma once
// The keys a window answers itself, whatever scene is playing: F11 switches full screen (the
// same setting as the options panel's), F3 the debug view.
union SDL_Event;

namespace ta {

class DebugDraw;
class GraphicsSettings;

/// Acts on `event` when it is the first press of one of those keys (a held key's repeats do
/// nothing); either service may be null, and its key then does nothing. Returns whether it acted.
bool handleWindowKey(const SDL_Event& event, GraphicsSettings* graphics, DebugDraw* debugDraw);

}  // namespace ta
