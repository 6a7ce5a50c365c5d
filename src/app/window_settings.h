#pragma once
// The window kept in the state the player's graphics settings ask for: full screen or not, and
// whether each swap waits for the screen's refresh.
namespace ta {

class GraphicsSettings;
class Window;

class WindowSettingsFollower {
public:
    /// `settings` may be null (a run set up without them): the window then stays as it opened.
    WindowSettingsFollower(Window& window, GraphicsSettings* settings) : window_(window), settings_(settings) {}
    /// Puts the window in the state the settings ask for, when they changed since the last call
    /// (the first call always does).
    void follow();
    /// The settings' frame-rate limit (GraphicsSettings::kVsync without settings).
    int frameRateLimit() const;

private:
    Window& window_;
    GraphicsSettings* settings_;
    int seen_ = -1;
};

}  // namespace ta
