/*
 * Answers the player's collider by sending "stopSound" to its object and starting the registered
 * "grow" sequence, whose callback opens the skills panel with a choice to make.
 */
#include "pickups/star.h"

#include "pickups/pickup_growth.h"
#include "pickups/skills.h"
#include "platform/physics/collider.h"

namespace ta {

namespace {
constexpr PickupGrowth kStarGrowth{0.05f, 2.0f, 0.005f};
}

void star::describe(Describe<star>& d) {
    d.sequence("grow", &star::grow);
}

void star::onTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    other.object().sendMessage("stopSound");
    startSequence("grow");
}

Sequence star::grow() {
    return growPickup(*this, kStarGrowth, [] { skills::Instance->show(true); });
}

}  // namespace ta
