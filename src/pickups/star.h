#pragma once
#include "platform/core/component.h"

namespace ta {

/// A star lying in the level: the tank that drives into it falls silent, the star swells with
/// the spell sound and vanishes, and the skills panel opens for the player to choose an upgrade.
class star : public Component {
public:
    static void describe(Describe<star>& d);

    void onTriggerEnter(Collider& other) override;

    Sequence grow();
};

}  // namespace ta
