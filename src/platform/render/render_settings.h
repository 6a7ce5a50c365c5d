#pragma once
#include <optional>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

/// Distance fog: colour blends in from `start` to `end` units from the camera.
struct Fog {
    bool enabled = false;
    Vec4 color{0.72f, 0.82f, 0.92f, 1};
    float start = 30;
    float end = 120;
};

/// A sky gradient drawn behind everything: `top` overhead, `horizon` level, `bottom` below.
struct Sky {
    bool enabled = false;
    Vec4 top{0.30f, 0.52f, 0.85f, 1};
    Vec4 horizon{0.72f, 0.82f, 0.92f, 1};
    Vec4 bottom{0.50f, 0.55f, 0.55f, 1};
};

/// What the "render" section of a scene sets.
struct RenderEnvironment {
    /// Light that reaches every surface, seen from above; surfaces facing down get a darker share.
    Vec4 ambient{0.42f, 0.45f, 0.52f, 1};
    Fog fog;
    Sky sky;
};

/// Fog, sky and ambient light of the loaded scene, from its "render" section. Kept in headless
/// runs too, so that a scene reads and fails the same way with and without a window.
class RenderSettings : public Service {
public:
    /// The loaded scene's settings (the defaults when it has no "render" section).
    RenderEnvironment environment;

    std::vector<std::string> sceneSections() const override { return {"render"}; }
    /// Reads {"ambient": colour, "fog": {...}, "sky": {...}}; throws FieldError on bad data.
    void readSceneSection(const std::string& key, const Json& value) override;
    Json sceneSectionSchema(const std::string& key) const override;
    /// A scene without a "render" section gets the defaults.
    void sceneLoaded() override;

private:
    std::optional<RenderEnvironment> pending_;
};

}  // namespace ta
