/*
 * Keeps the crowd's tuning in one place, where configureCrowd() writes avoidance slot 0 and
 * crowdAgentParams() points agents at that same slot, so the two numbers must change together.
 */
#include "platform/nav/crowd_setup.h"

#include <algorithm>

namespace ta {

// A mesh radius up to 1 gives 2, and 1.5 gives 3.
float crowdMaxAgentRadius(float meshAgentRadius) { return std::max(2.0f, meshAgentRadius * 2); }

void configureCrowd(dtCrowd& crowd) {
    // A middling sampler: good enough steering around neighbours at a cost that suits a phone.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    // Values not set here stay as copied from the slot.
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams crowdAgentParams(const CrowdAgentSettings& wanted) {
    dtCrowdAgentParams p{};
    p.radius = wanted.radius;
    p.height = wanted.height;
    p.maxAcceleration = wanted.acceleration;
    p.maxSpeed = wanted.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around and 15 along the path.
    p.collisionQueryRange = wanted.radius * 12;
    p.pathOptimizationRange = wanted.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (wanted.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 0;
    return p;
}

}  // namespace ta
