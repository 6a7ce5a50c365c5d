/*
 * Holds an agent's settings and requests, and leaves the walking to the Navigation service, which
 * is a friend and can reach the private state. setDestination() only records the request and
 * raises destinationChanged_. The other calls look the service up each time and have an answer
 * ready for when there is none.
 */
#include "platform/nav/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/nav/navigation.h"

namespace ta {

void NavAgent::describe(Describe<NavAgent>& d) {
    d.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angularSpeed", &NavAgent::angularSpeed)
        .field("stoppingDistance", &NavAgent::stoppingDistance)
        .field("autoBraking", &NavAgent::autoBraking)
        .field("isStopped", &NavAgent::isStopped)
        .field("updatePosition", &NavAgent::updatePosition)
        .field("updateRotation", &NavAgent::updateRotation)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("obstacleAvoidance", &NavAgent::obstacleAvoidance)
        .state("destination", &NavAgent::destination_)
        .state("nextPosition", &NavAgent::nextPosition_)
        .state("velocity", &NavAgent::velocity_);
}

void NavAgent::setDestination(Vec3 target) {
    // Compares with asked_, not destination_, because the destination may since have become a
    // point on the mesh. Asking for the same target every frame therefore does not start a new
    // request.
    if (hasDestination_ && target == asked_ && !destinationChanged_) return;
    asked_ = target;
    destination_ = target;
    hasDestination_ = true;
    destinationChanged_ = true;
}

bool NavAgent::pathPending() const {
    auto* nav = engine().service<Navigation>();
    return nav ? nav->pathPending(*this) : destinationChanged_;
}

float NavAgent::remainingDistance() const {
    auto* nav = engine().service<Navigation>();
    if (nav) return nav->remainingDistance(*this);
    // Without the service there is no path to measure, so the straight distance stands in.
    return hasDestination_ ? glm::distance(nextPosition_, destination_) : 0;
}

std::vector<Vec3> NavAgent::pathCorners() const {
    auto* nav = engine().service<Navigation>();
    return nav ? nav->pathCorners(*this) : std::vector<Vec3>{};
}

void NavAgent::setNextPosition(Vec3 position) {
    nextPosition_ = position;
    if (auto* nav = engine().service<Navigation>()) nav->teleport(*this, position);
}

bool NavAgent::isOnNavMesh() const {
    auto* nav = engine().service<Navigation>();
    return nav && nav->isOnNavMesh(*this);
}

void NavAgent::onEnable() {
    // Set before join(), so the agent is handed over at its object's place and not where it stood
    // when last disabled.
    nextPosition_ = object().position();
    velocity_ = Vec3(0);
    if (auto* nav = engine().service<Navigation>()) nav->join(*this);
}

void NavAgent::onDisable() {
    // Keeps velocity() from reporting the last walking speed while the agent is off.
    velocity_ = Vec3(0);
    if (auto* nav = engine().service<Navigation>()) nav->leave(*this);
}

}  // namespace ta
