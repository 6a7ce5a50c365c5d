#pragma once
// The player's graphics settings: quality, full screen and the frame-rate limit. Kept in the
// preference store, so they survive a restart; the renderer and the window follow them from the
// next frame on. Present in headless runs too, so that the options panel works the same there.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/service.h"

namespace ta {

class PreferenceStore;

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

/// What a quality level draws.
struct QualityLevels {
    int msaaSamples;  // 0: no smoothing of edges
    bool shadows;     // the sun casts shadows at all
    int shadowSize;   // texels along each side of the shadow map
    int shadowTaps;   // depth comparisons per pixel: 1 (hard edge) or 4 (soft edge)
};

QualityLevels levelsOf(GraphicsQuality quality);
/// "low", "medium", "high".
const char* qualityName(GraphicsQuality quality);
/// The quality named `name` ("low", "medium", "high"), or nothing.
std::optional<GraphicsQuality> parseQuality(std::string_view name);
/// The starting quality on a GL renderer: a software rasteriser (its GL_RENDERER names llvmpipe,
/// softpipe or a software rasteriser) starts at medium, a real GPU at high.
GraphicsQuality defaultQualityFor(std::string_view glRenderer);

class GraphicsSettings : public Service {
public:
    /// Frame-rate limits the options panel steps through: wait for the screen's refresh, at most
    /// 30 or 60 frames a second, or none.
    static constexpr int kVsync = 0, kNoLimit = -1;

    /// Reads the stored settings from `prefs`, which must outlive the service.
    explicit GraphicsSettings(PreferenceStore& prefs);

    /// The quality in force: a run's override, else the stored choice, else the renderer's default.
    GraphicsQuality quality() const;
    /// The player's choice: stored, and it ends a run's override.
    void setQuality(GraphicsQuality quality);
    /// This run only (--quality): nothing is stored.
    void overrideQuality(GraphicsQuality quality) { override_ = quality; }
    /// Called by the renderer once it knows the GL renderer's name; picks the default quality.
    void setRendererName(std::string_view glRenderer) { rendererDefault_ = defaultQualityFor(glRenderer); }

    bool fullscreen() const;
    void setFullscreen(bool on);
    /// kVsync, kNoLimit or frames a second.
    int frameRateLimit() const;
    void setFrameRateLimit(int limit);
    /// The next limit after the one in force, in the panel's order: vsync, 30, 60, none.
    int nextFrameRateLimit() const;

    /// Changes each time a setting changes, so that followers can tell cheaply.
    int version() const { return version_; }

private:
    PreferenceStore& prefs_;
    std::optional<GraphicsQuality> override_;
    GraphicsQuality rendererDefault_ = GraphicsQuality::High;
    int version_ = 0;
};

}  // namespace ta
