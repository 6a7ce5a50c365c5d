/*
 * Translates quality levels into names and drawing parameters, and keeps the player's choices in
 * the preference store. The getters read the store on each call and fall back to a default for
 * values they do not recognise. The stored setters write through at once and raise a version
 * count, so that followers compare one number instead of every setting.
 */
#include "platform/render/graphics_settings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/preference_store.h"

namespace ta {

namespace {

// Preference keys (documented in docs/rendering.md).
constexpr const char* kQualityKey = "graphicsQuality";
constexpr const char* kFullscreenKey = "fullscreen";
constexpr const char* kFrameRateKey = "frameRateLimit";

// Both the values frameRateLimit accepts from the store and the order nextFrameRateLimit walks.
constexpr std::array<int, 4> kFrameRateSteps{GraphicsSettings::kVsync, 30, 60, GraphicsSettings::kNoLimit};

std::string lowerCase(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

QualityLevels levelsOf(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return {0, false, 1024, 1};
        case GraphicsQuality::Medium:
            return {0, true, 1024, 1};
        case GraphicsQuality::High:
            break;
    }
    return {4, true, 2048, 4};
}

const char* qualityName(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low:
            return "low";
        case GraphicsQuality::Medium:
            return "medium";
        case GraphicsQuality::High:
            break;
    }
    return "high";
}

std::optional<GraphicsQuality> parseQuality(std::string_view name) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
        if (name == qualityName(q)) return q;
    return std::nullopt;
}

// Looks for the names anywhere and in any case: "llvmpipe (LLVM, 256 bits)" gives Medium. An empty
// or unknown name gives High.
GraphicsQuality defaultQualityFor(std::string_view glRenderer) {
    const std::string name = lowerCase(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
        if (name.find(software) != std::string::npos) return GraphicsQuality::Medium;
    return GraphicsQuality::High;
}

GraphicsSettings::GraphicsSettings(PreferenceStore& prefs) : prefs_(prefs) {}

GraphicsQuality GraphicsSettings::quality() const {
    if (override_) return *override_;
    // -1 means nothing is stored; it fails the range check below.
    const int stored = prefs_.getInt(kQualityKey, -1);
    // A stored value outside the three levels (an edited file) leaves the renderer's default.
    if (stored >= 0 && stored <= 2) return static_cast<GraphicsQuality>(stored);
    return rendererDefault_;
}

void GraphicsSettings::setQuality(GraphicsQuality quality) {
    // quality() looks at the override first, so leaving it set would hide the choice stored here.
    override_.reset();
    prefs_.setInt(kQualityKey, static_cast<int>(quality));
    ++version_;
}

bool GraphicsSettings::fullscreen() const {
    return prefs_.getInt(kFullscreenKey, 0) == 1;
}

void GraphicsSettings::setFullscreen(bool on) {
    prefs_.setInt(kFullscreenKey, on ? 1 : 0);
    ++version_;
}

// A stored 45 is not among the steps and reads as vsync.
int GraphicsSettings::frameRateLimit() const {
    const int stored = prefs_.getInt(kFrameRateKey, kVsync);
    return std::find(kFrameRateSteps.begin(), kFrameRateSteps.end(), stored) != kFrameRateSteps.end() ? stored : kVsync;
}

void GraphicsSettings::setFrameRateLimit(int limit) {
    prefs_.setInt(kFrameRateKey, limit);
    ++version_;
}

int GraphicsSettings::nextFrameRateLimit() const {
    // frameRateLimit() returns one of the steps, so the search cannot miss and the increment stays
    // in range. From 30 it goes to 60; from no limit it reaches the end and wraps round to vsync.
    auto at = std::find(kFrameRateSteps.begin(), kFrameRateSteps.end(), frameRateLimit());
    return ++at == kFrameRateSteps.end() ? kFrameRateSteps.front() : *at;
}

}  // namespace ta
