#include "enemies/spawn1.h"
#include "platform/core/engine.h"

namespace ta {

namespace {
// A period of zero or a tiny one would make the timer fire without end within one frame, copying
// the enemy a thousand times a frame: the scene is refused at load instead, naming the field.
constexpr float kShortestPeriod = 0.1f;
bool isLongEnough(const float& seconds) {
    return seconds >= kShortestPeriod;
}
}  // namespace

void spawn1::describe(Describe<spawn1>& d) {
    d.field("spawnTime", &spawn1::spawnTime, &isLongEnough, "at least 0.1 seconds")
        .field("enemy", &spawn1::enemy)
        .field("spawnPoints", &spawn1::spawnPoints)
        .message("Spawn", &spawn1::Spawn);
}

void spawn1::onStart() {
    startRepeating("Spawn", spawnTime, spawnTime);
}

void spawn1::Spawn() {
    if (spawnPoints.empty()) return;
    SceneObject& point = *spawnPoints[random().range(0, static_cast<int>(spawnPoints.size()))];
    scene().instantiate(*enemy, point.position(), point.rotation());
}

}  // namespace ta
