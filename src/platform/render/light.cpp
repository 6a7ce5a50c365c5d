/*
 * Registers the light's settings by field name and finds the scene's light by its type, searching
 * anew on each call.
 */
#include "platform/render/light.h"

#include "platform/core/scene.h"

namespace ta {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength)
        .field("shadowDistance", &Light::shadowDistance);
}

Light* Light::main(Scene& scene) {
    return scene.findObjectOfType<Light>();
}

}  // namespace ta
