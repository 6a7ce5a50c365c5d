#pragma once
#include "platform/core/component.h"

namespace ta {

class CameraFollow;

/// Keeps more of the arena ahead of the tank in view on a screen held upright. A tall screen
/// shows a narrow, short strip of ground, so with the tank in the middle half of it lies behind
/// the tank (much of it outside the arena at the start). This moves the follow camera's resting
/// offset ahead, along its view over the ground, by `lead` units on a screen twice as tall as
/// wide or taller, and by a share of it on screens between that and square; wide screens keep
/// the offset as the scene gives it. The camera starts where it will rest.
class TallScreenLead : public Component {
public:
    static void describe(Describe<TallScreenLead>& d);

    float lead = 6.0f;

    /// The distance the offset is moved for a screen of this width over height.
    float leadFor(float aspect) const;

    void onStart() override;
    void onLateUpdate() override;

private:
    void apply();
    Vec3 baseOffset_{0};
    Vec3 applied_{0};
};

}  // namespace ta
