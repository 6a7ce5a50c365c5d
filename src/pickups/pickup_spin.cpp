/*
 * Derives the model's pose each frame from its starting pose and the total elapsed time, so the
 * movement doesn't build on the previous frame's pose.
 */
#include "pickups/pickup_spin.h"

#include <cmath>
#include <numbers>

namespace ta {

void PickupSpin::describe(Describe<PickupSpin>& d) {
    d.field("spinSpeed", &PickupSpin::spinSpeed)
        .field("bobHeight", &PickupSpin::bobHeight)
        .field("bobPeriod", &PickupSpin::bobPeriod)
        .field("useRealTime", &PickupSpin::useRealTime);
}

void PickupSpin::onStart() {
    restPosition_ = object().localPosition();
    restRotation_ = object().localRotation();
}

void PickupSpin::onUpdate() {
    elapsed_ += useRealTime ? time().realDeltaTime() : time().deltaTime();
    // With the spin on the left, it turns about the parent's upright axis even if the model rests
    // tilted.
    object().setLocalRotation(fromEuler(Vec3(0, spinSpeed * elapsed_, 0)) * restRotation_);
    // With height 0.15 and period 2, the model is 0.15 up at 0.5 s and 0.15 down at 1.5 s. A
    // period of zero or less means no bob and avoids dividing by zero.
    float bob = bobPeriod > 0 ? bobHeight * std::sin(2 * std::numbers::pi_v<float> * elapsed_ / bobPeriod) : 0;
    object().setLocalPosition(restPosition_ + Vec3(0, bob, 0));
}

}  // namespace ta
