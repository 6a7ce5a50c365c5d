#pragma once
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

class Player1;

/// Writes the tank's health as numbers on the health bar ("100 / 200"), so that a bar that
/// starts half full reads as half full rather than as a wound.
class HealthReadout : public Component {
public:
    static void describe(Describe<HealthReadout>& d);

    Ref<Text> caption;

    void onStart() override;
    void onLateUpdate() override;

private:
    Ref<Player1> tank_;
};

}  // namespace ta
