#pragma once
#include "platform/core/component.h"

namespace ta {

/// Circles its object around a point, looking at it: the slow camera flight behind the main
/// menu. It moves by real frame time, because the menu keeps game time frozen.
class MenuOrbit : public Component {
public:
    static void describe(Describe<MenuOrbit>& d);

    /// The point looked at.
    Vec3 center{0};
    float radius = 30;
    /// Height above `center`.
    float height = 18;
    /// Degrees of the circle per second.
    float degreesPerSecond = 4;
    /// Where on the circle the flight begins, in degrees (0 is on the -z side of `center`).
    float angle = 0;

    void onStart() override;
    void onLateUpdate() override;

private:
    void place();
};

}  // namespace ta
