#pragma once
#include "platform/core/component.h"

namespace ta {

/// A heart lying in the level: the tank that drives into it gains health at once; the heart
/// swells with the spell sound and vanishes.
class heart : public Component {
public:
    static void describe(Describe<heart>& d);

    void onTriggerEnter(Collider& other) override;

    Sequence grow();
};

}  // namespace ta
