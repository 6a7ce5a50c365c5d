#pragma once
#include "platform/core/component.h"

namespace ta {

/// The scene's sun: a directional light shining along its object's forward (+z), with a shadow
/// map that covers `shadowDistance` units around the point the main camera looks at.
class Light : public Component {
public:
    static void describe(Describe<Light>& d);

    Vec4 color{1, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    /// How dark shadows are: 0 none, 1 black but for the ambient light.
    float shadowStrength = 0.8f;
    /// Half the side of the square around the view's focus that receives shadows.
    float shadowDistance = 30.0f;

    /// The first active light of the scene, or nullptr.
    static Light* main(Scene& scene);
    /// The direction the light travels in, a unit vector.
    Vec3 direction() const { return object().forward(); }
};

}  // namespace ta
