#pragma once
#include "platform/core/component.h"

namespace ta {

class Player1;

/// Tells the player that the tank took a hit: on every hit the tank accepts (not those it shrugs
/// off while it recovers) the tank flashes and the screen's edges glow red, fading out over
/// `glowSeconds`. The glow is the object's children: images whose alpha the glow sets.
class HitGlow : public Component {
public:
    static void describe(Describe<HitGlow>& d);

    float glowSeconds = 0.6f;
    float peakAlpha = 0.6f;

    /// How strong the glow is now, 0 (none) to `peakAlpha`.
    float strength() const { return strength_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void show(float alpha);
    Ref<Player1> tank_;
    bool couldBeDamaged_ = true;
    double hitAt_ = -1e9;
    float strength_ = 0;
};

}  // namespace ta
