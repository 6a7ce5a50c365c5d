/*
 * Drives a chaser through its NavAgent, which the object must carry. Each frame onUpdate measures
 * the distance to the tank, lets the agent run or stand by it, sends damage within reach, then
 * turns the body and passes moveSpeed to the animator.
 */
#include "enemies/enemy1.h"

#include "enemies/walker_habits.h"
#include "platform/core/engine.h"

namespace ta {

namespace {
constexpr float kHitRange = enemy1::kStrikeReach;
constexpr int kDamage = 100;
}  // namespace

void enemy1::describe(Describe<enemy1>& d) {
    d.state("target", &enemy1::target)
        .field("distAtack", &enemy1::distAtack)
        .state("animator", &enemy1::animator)
        .state("moveSpeed", &enemy1::moveSpeed)
        .state("_danger", &enemy1::_danger)
        .state("agent", &enemy1::agent)
        .state("VectorZero", &enemy1::VectorZero)
        .message("setDanger", &enemy1::setDanger);
}

void enemy1::onStart() {
    if (!target) target = scene().findWithTag("Player");
    animator = ownAnimator(object());
    agent = get<NavAgent>();
    if (target) agent->setDestination(target->position());
    // The agent moves the object, but its rotation is left to faceTravel, which sets it every
    // frame there is a target.
    agent->updateRotation = false;
    agent->updatePosition = true;
    agent->isStopped = false;
}

void enemy1::onUpdate() {
    // The tank is removed half a second after its death; until the level restarts there is no one to chase.
    if (!target) return;
    // The destination is refreshed even out of range; isStopped alone decides whether the agent
    // walks there.
    agent->setDestination(target->position());
    float d = glm::distance(target->position(), object().position());
    if (d < static_cast<float>(distAtack)) {
        moveSpeed = agent->speed;
        agent->isStopped = false;
    } else {
        moveSpeed = 0;
        agent->isStopped = true;
    }
    if (d < kHitRange) {
        target->sendMessage("doDamage", kDamage);
        // Comes after the range choice to override it: within reach the agent stands.
        agent->isStopped = true;
    }
    faceTravel(object(), agent->velocity(), target->position());
    showMoveSpeed();
}

void enemy1::showMoveSpeed() {
    if (animator) animator->setFloat("moveSpeed", moveSpeed);
}

void enemy1::setDanger(bool danger) {
    _danger = danger;
    logSetDanger(danger);
}

}  // namespace ta
