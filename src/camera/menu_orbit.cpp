/*
 * Carries the object round a circle about center: onStart places it at the initial angle, and each
 * late update advances the angle and places it again.
 */
#include "camera/menu_orbit.h"

#include <cmath>
#include <numbers>

namespace ta {

void MenuOrbit::describe(Describe<MenuOrbit>& d) {
    d.field("center", &MenuOrbit::center)
        .field("radius", &MenuOrbit::radius)
        .field("height", &MenuOrbit::height)
        .field("degreesPerSecond", &MenuOrbit::degreesPerSecond)
        .field("angle", &MenuOrbit::angle);
}

void MenuOrbit::onStart() {
    place();
}

void MenuOrbit::onLateUpdate() {
    angle = std::fmod(angle + degreesPerSecond * time().realDeltaTime(), 360.0f);
    place();
}

void MenuOrbit::place() {
    float a = angle * std::numbers::pi_v<float> / 180.0f;
    // At angle 90 the object stands radius units to the -x side of center.
    object().setPosition(center + Vec3(-std::sin(a) * radius, height, -std::cos(a) * radius));
    object().lookAt(center);
}

}  // namespace ta
