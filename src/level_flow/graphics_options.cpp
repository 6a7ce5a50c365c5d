/*
 * Shows and changes the settings held by the engine's graphics service, keeping no copy of its
 * own. onUpdate repaints the rows from the service while the panel is open, and the two cycle
 * buttons change the service, then call onUpdate so the new value shows at once. Without the
 * service the rows are left as they are and the controls change nothing.
 */
#include "level_flow/graphics_options.h"

#include "localization/language_manager.h"
#include "platform/core/engine.h"
#include "platform/render/graphics_settings.h"

namespace ta {

void GraphicsOptions::describe(Describe<GraphicsOptions>& d) {
    d.field("panel", &GraphicsOptions::panel)
        .field("qualityText", &GraphicsOptions::qualityText)
        .field("fullscreenToggle", &GraphicsOptions::fullscreenToggle)
        .field("frameRateText", &GraphicsOptions::frameRateText)
        .field("qualityLabelID", &GraphicsOptions::qualityLabelID)
        .field("lowLabelID", &GraphicsOptions::lowLabelID)
        .field("mediumLabelID", &GraphicsOptions::mediumLabelID)
        .field("highLabelID", &GraphicsOptions::highLabelID)
        .field("frameRateLabelID", &GraphicsOptions::frameRateLabelID)
        .field("vsyncLabelID", &GraphicsOptions::vsyncLabelID)
        .field("fpsLabelID", &GraphicsOptions::fpsLabelID)
        .field("noLimitLabelID", &GraphicsOptions::noLimitLabelID)
        .message("showGraphics", &GraphicsOptions::showGraphics)
        .message("hideGraphics", &GraphicsOptions::hideGraphics)
        .message("cycleQuality", &GraphicsOptions::cycleQuality)
        .message("setFullscreen", &GraphicsOptions::setFullscreen)
        .message("cycleFrameRate", &GraphicsOptions::cycleFrameRate);
}

// 0 is a valid label; only a negative id selects the fallback.
std::string GraphicsOptions::label(int id, const char* fallback) {
    return id >= 0 ? LanguageManager::GetString(scene(), id) : fallback;
}

void GraphicsOptions::onUpdate() {
    auto* settings = engine().service<GraphicsSettings>();
    // A closed panel is not repainted, so its texts can be out of date until it opens again.
    if (!settings || !panel->activeSelf()) return;
    const GraphicsQuality quality = settings->quality();
    // The last branch takes every value other than Low and Medium, so a further quality level
    // would also read "High" until it gets a case here.
    const std::string level = quality == GraphicsQuality::Low      ? label(lowLabelID, "Low")
                              : quality == GraphicsQuality::Medium ? label(mediumLabelID, "Medium")
                                                                   : label(highLabelID, "High");
    qualityText->text = label(qualityLabelID, "Quality") + ": " + level;
    // Set without notifying, so that repainting is not taken for the player's own switch.
    fullscreenToggle->setIsOnWithoutNotify(settings->fullscreen());
    const int limit = settings->frameRateLimit();
    std::string rate;
    // These two values are markers, not rates, and must be tested before the limit is printed as a
    // number.
    if (limit == GraphicsSettings::kVsync) {
        rate = label(vsyncLabelID, "Screen");
    } else if (limit == GraphicsSettings::kNoLimit) {
        rate = label(noLimitLabelID, "No limit");
    } else {
        rate = label(fpsLabelID, "{0} fps");
        // A limit of 60 turns "{0} fps" into "60 fps"; the 3 is the length of "{0}". A translation
        // without the placeholder is shown unchanged.
        if (auto at = rate.find("{0}"); at != std::string::npos) rate.replace(at, 3, std::to_string(limit));
    }
    frameRateText->text = label(frameRateLabelID, "Frame rate") + ": " + rate;
}

void GraphicsOptions::onDisable() {
    // The options panel closing closes this one too, so it opens on the options card next time.
    if (panel) panel->setActive(false);
}

void GraphicsOptions::showGraphics() {
    panel->setActive(true);
    // Repaints straight away, since updates were skipped while the panel was closed.
    onUpdate();
}

void GraphicsOptions::hideGraphics() {
    panel->setActive(false);
}

void GraphicsOptions::cycleQuality() {
    auto* settings = engine().service<GraphicsSettings>();
    if (!settings) return;
    // Steps by number and wraps after the third level, 2 going back to 0. This relies on the
    // enumerators being 0, 1 and 2, so adding a level means changing the 3.
    settings->setQuality(static_cast<GraphicsQuality>((static_cast<int>(settings->quality()) + 1) % 3));
    onUpdate();
}

void GraphicsOptions::setFullscreen(bool) {
    auto* settings = engine().service<GraphicsSettings>();
    // Reads the toggle rather than the argument, so the setting matches what is on display whoever
    // calls this.
    if (settings) settings->setFullscreen(fullscreenToggle->isOn());
}

void GraphicsOptions::cycleFrameRate() {
    auto* settings = engine().service<GraphicsSettings>();
    if (!settings) return;
    // The service picks the next limit, so the order of the steps is kept there.
    settings->setFrameRateLimit(settings->nextFrameRateLimit());
    onUpdate();
}

}  // namespace ta
