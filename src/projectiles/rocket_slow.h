#pragma once
#include "platform/core/component.h"

namespace ta {

/// Flies its object straight along its own forward at `speed`, without gravity: the cannon's
/// rocket keeps the heading it was launched with.
class RocketSlow : public Component {
public:
    static void describe(Describe<RocketSlow>& d);

    /// Units per second.
    float speed = 5.0f;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace ta
