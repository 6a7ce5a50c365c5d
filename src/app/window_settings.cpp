/*
 * Copies changed graphics settings to the window, using the settings' version number to notice a
 * change.
 */
#include "app/window_settings.h"

#include "platform/render/graphics_settings.h"
#include "platform/render/window.h"

namespace ta {

void WindowSettingsFollower::follow() {
    if (!settings_ || settings_->version() == seen_) return;
    seen_ = settings_->version();
    window_.setFullscreen(settings_->fullscreen());
    // Any other limit turns vsync off and leaves the pacing to the caller, through
    // frameRateLimit().
    window_.setVsync(settings_->frameRateLimit() == GraphicsSettings::kVsync);
}

int WindowSettingsFollower::frameRateLimit() const {
    return settings_ ? settings_->frameRateLimit() : GraphicsSettings::kVsync;
}

}  // namespace ta
