#include "pickups/pickup_growth.h"

#include "level_flow/manager.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace ta {

bool isPlayerCollider(const Collider& collider) {
    return collider.object().tag() == "Player";
}

Sequence growPickup(Component& pickup, PickupGrowth growth, std::function<void()> afterRemoval) {
    if (Manager::Instance) Manager::Instance->startSequence("SoundSpell");
    SceneObject& object = pickup.object();
    // A second growth (the tank left and came back) starts from the scale the first has reached.
    const Vec3 startScale = object.localScale();
    float factor = 1.0f;
    do {
        co_await wait(growth.stepWait);
        object.setLocalScale(startScale * factor);
        factor += growth.factorStep;
    } while (factor < growth.endLimit);
    // The removal lands at the end of the frame and ends any other growth of the same pickup, so
    // only the first growth to finish gets here.
    pickup.scene().destroy(object);
    if (afterRemoval) afterRemoval();
}

}  // namespace ta
