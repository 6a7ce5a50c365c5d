/*
 * Answers the player's touch with an "addHeart" message to the tank, then runs the growth that
 * removes the heart.
 */
#include "pickups/heart.h"

#include "pickups/pickup_growth.h"
#include "platform/physics/collider.h"

namespace ta {

namespace {
// The factor climbs from 1 to 4 by 0.05, about 60 steps.
constexpr PickupGrowth kHeartGrowth{0.05f, 4.0f, 0.001f};
}

void heart::describe(Describe<heart>& d) {
    d.sequence("grow", &heart::grow);
}

void heart::onTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    other.object().sendMessage("addHeart");
    startSequence("grow");
}

Sequence heart::grow() {
    return growPickup(*this, kHeartGrowth);
}

}  // namespace ta
