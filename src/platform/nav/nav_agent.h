#pragma once
#include <vector>

#include "platform/core/component.h"

namespace ta {

struct AgentRecord;

/// Walks its object over the scene's navigation mesh towards a destination, steering around
/// other agents. The crowd moves once a frame, after every onUpdate, and not while the time
/// scale is 0. With `updatePosition` off the agent still walks (nextPosition advances) while
/// the object stays wherever the game puts it.
class NavAgent : public Component {
public:
    static void describe(Describe<NavAgent>& d);

    /// Top speed, units per second.
    float speed = 3.5f;
    /// Units per second per second, speeding up and slowing down.
    float acceleration = 8;
    /// Degrees per second at which it turns its object (with `updateRotation`).
    float angularSpeed = 120;
    /// It halts once the path ahead is this short.
    float stoppingDistance = 0;
    /// Slows down over the last stretch instead of arriving at full speed.
    bool autoBraking = true;
    /// Halts at once where it is and keeps its path; clearing it walks on.
    bool isStopped = false;
    /// The agent moves its object; off, the game moves the object (from nextPosition()).
    bool updatePosition = true;
    /// The agent turns its object to face where it walks.
    bool updateRotation = true;
    /// Size for steering around other agents.
    float radius = 0.5f;
    float height = 2;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0;
    /// Steers around other agents; off, it only keeps out of them.
    bool obstacleAvoidance = true;

    /// Walk to `target`; a point off the mesh goes to the nearest point on it.
    void setDestination(Vec3 target);
    /// Where it walks to: the point on the mesh once the request is taken up.
    Vec3 destination() const { return destination_; }
    /// True from setDestination until its path is found.
    bool pathPending() const;
    /// Length of the path still ahead, along its corners; while a path is pending, the straight
    /// distance to the destination; 0 without a destination.
    float remainingDistance() const;
    /// Current velocity of the simulated agent.
    Vec3 velocity() const { return velocity_; }
    /// Where the simulated agent stands (with baseOffset), whether or not it moves its object.
    Vec3 nextPosition() const { return nextPosition_; }
    /// Moves the simulated agent there at once (to the nearest point on the mesh).
    void setNextPosition(Vec3 position);
    /// True while it is on a navigation mesh and takes part in the crowd.
    bool isOnNavMesh() const;
    /// The next corners of the path it walks, nearest first (the crowd looks a few ahead); none
    /// without a path.
    std::vector<Vec3> pathCorners() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    AgentRecord* record_ = nullptr;
    Vec3 destination_{0};
    Vec3 asked_{0};
    bool hasDestination_ = false;
    bool destinationChanged_ = false;
    Vec3 nextPosition_{0};
    Vec3 velocity_{0};
};

}  // namespace ta
