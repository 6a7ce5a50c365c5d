/*
 * Switches a walker between marching and chasing through walkForward, which keeps its value from
 * frame to frame. onUpdate sets it from the tank's distance and z, gives the agent a destination
 * to match and turns the body, while contact damage comes separately through onCollisionBegin. The
 * object must carry a NavAgent.
 */
#include "enemies/enemy2fw.h"

#include "enemies/walker_habits.h"
#include "platform/core/engine.h"
#include "platform/physics/collision.h"

namespace ta {

namespace {
constexpr float kMarchingSpeed = 2.0f;
constexpr int kGiveUpFactor = 4;
constexpr Vec3 kMarchStep{0, 0, -2.0f};
constexpr int kDamage = 100;
}  // namespace

void enemy2fw::describe(Describe<enemy2fw>& d) {
    d.state("target", &enemy2fw::target)
        .field("distAtack", &enemy2fw::distAtack)
        .state("animator", &enemy2fw::animator)
        .state("moveSpeed", &enemy2fw::moveSpeed)
        .state("walkForward", &enemy2fw::walkForward)
        .state("agent", &enemy2fw::agent)
        .state("_danger", &enemy2fw::_danger)
        .state("VectorZero", &enemy2fw::VectorZero)
        .message("setDanger", &enemy2fw::setDanger);
}

void enemy2fw::onStart() {
    if (!target) target = scene().findWithTag("Player");
    animator = ownAnimator(object());
    walkForward = true;
    moveSpeed = kMarchingSpeed;
    agent = get<NavAgent>();
    agent->updateRotation = false;
    agent->updatePosition = true;
    agent->isStopped = false;
}

void enemy2fw::onUpdate() {
    // The tank is removed half a second after its death; until the level restarts there is no one to chase.
    if (!target) return;
    Vec3 own = object().position();
    float d = glm::distance(target->position(), own);
    // Between the two limits the mode holds: with distAtack 4 a chase begins under 4 units and
    // ends beyond 16, so at 10 a walker still ahead of the tank goes on as before.
    if (d < static_cast<float>(distAtack) || own.z <= target->position().z) {
        walkForward = false;
        agent->isStopped = false;
    }
    // Tested second, so it wins: a walker that has passed the tank but is over 16 units away
    // marches on.
    if (d > static_cast<float>(kGiveUpFactor * distAtack)) {
        walkForward = true;
        agent->isStopped = false;
    }
    if (walkForward) {
        // The goal is set 2 units ahead of the present position each frame, so it moves along with
        // the walker.
        agent->setDestination(own + kMarchStep);
    } else {
        agent->setDestination(target->position());
        agent->isStopped = false;
    }
    faceTravel(object(), agent->velocity(), target->position());
    showMoveSpeed();
}

void enemy2fw::onCollisionBegin(const Collision& collision) {
    SceneObject* other = collision.owner();
    if (_danger && other->tag() == "Player") other->sendMessage("doDamage", kDamage);
}

void enemy2fw::showMoveSpeed() {
    if (animator) animator->setFloat("moveSpeed", moveSpeed);
}

void enemy2fw::setDanger(bool danger) {
    _danger = danger;
    logSetDanger(danger);
}

}  // namespace ta
