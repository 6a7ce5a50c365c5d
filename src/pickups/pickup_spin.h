#pragma once
#include "platform/core/component.h"

namespace ta {

/// Turns a pickup's model about its upright axis and bobs it up and down, so that a heart or a
/// star on the ground catches the eye. It moves only the model: the pickup's trigger volume, on
/// the object above, stays where the level put it. In a level it moves on game time, so it stands
/// still with the frozen game.
class PickupSpin : public Component {
public:
    static void describe(Describe<PickupSpin>& d);

    /// Degrees per second of game time.
    float spinSpeed = 60;
    /// Half the distance travelled up and down.
    float bobHeight = 0.15f;
    /// Seconds of one bob, up and back down.
    float bobPeriod = 2;
    /// Moves on real frame time instead of game time: for a backdrop behind a frozen menu.
    bool useRealTime = false;

    void onStart() override;
    void onUpdate() override;

private:
    float elapsed_ = 0;
    Vec3 restPosition_{0};
    Quat restRotation_{1, 0, 0, 0};
};

}  // namespace ta
