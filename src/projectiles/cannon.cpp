#include "projectiles/cannon.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

namespace {
constexpr float kTowerTurnDegrees = 500;
constexpr float kLaunchDistance = 1.5f;
constexpr float kRocketLifeShare = 0.9f;
}  // namespace

void cannon::describe(Describe<cannon>& d) {
    d.field("tower", &cannon::tower)
        .field("fireInterval", &cannon::fireInterval)
        .field("minDistance", &cannon::minDistance)
        .field("soundShoot", &cannon::soundShoot)
        .field("bodyRocketModel", &cannon::bodyRocketModel)
        .state("lastTime", &cannon::lastTime)
        .state("target", &cannon::target)
        .state("isFiring", &cannon::isFiring)
        .state("cloneRocket", &cannon::cloneRocket)
        .state("audio", &cannon::audio);
}

void cannon::onStart() {
    Log::info(object().name());
    target = scene().findWithTag("Player");
    lastTime = static_cast<float>(time().time());
    audio = get<AudioSource>();
}

void cannon::onUpdate() {
    // Once the tank is gone (it is removed half a second after its death) there is nothing to aim at.
    if (!target) return;
    Vec3 v = target->position() - tower->position();
    if (!(glm::length(v) < minDistance)) return;
    tower->setRotation(rotateTowards(tower->rotation(), lookRotation(v, kUp), kTowerTurnDegrees));
    float now = static_cast<float>(time().time());
    if (!isFiring && now > lastTime + fireInterval) {
        lastTime = now;
        fire();
    }
    if (isFiring && now > lastTime + kRocketLifeShare * fireInterval) isFiring = false;
}

void cannon::fire() {
    Vec3 launchPoint = tower->position() + tower->forward() * kLaunchDistance;
    SceneObject& copy = scene().instantiate(bodyRocketModel->object(), launchPoint, tower->rotation());
    cloneRocket = copy.get<RigidBody>();
    cloneRocket->useGravity = false;
    isFiring = true;
    audio->playOneShot(soundShoot);
    scene().destroy(copy, kRocketLifeShare * fireInterval);
    // A model that can show the shot (the barrel's recoil) hears of it; the shot itself does not
    // depend on it.
    if (auto* animator = get<AnimationController>()) animator->setTrigger("shoot");
}

}  // namespace ta
