/*
 * Turns a walker along its velocity, or towards its target when it has none, and logs changes of
 * the danger setting.
 */
#include "enemies/enemy_facing.h"

#include "platform/core/log.h"

namespace ta {

void faceTravel(SceneObject& walker, Vec3 velocity, Vec3 target) {
    Vec3 heading = normalized(velocity);
    if (heading != Vec3(0)) walker.setRotation(lookRotation(heading, kUp));
    else walker.setRotation(lookRotation(target - walker.position(), kUp));
}

void logSetDanger(bool danger) { Log::info(std::string("setDanger=") + (danger ? "True" : "False")); }

}  // namespace ta
