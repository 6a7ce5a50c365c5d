#include "platform/nav/crowd_setup.h"

#include <algorithm>

namespace ta {

float crowdMaxAgentRadius(float meshAgentRadius) { return std::max(2.0f, meshAgentRadius * 2); }

void configureCrowd(dtCrowd& crowd) {
    // A middling sampler: good enough steering around neighbours at a cost that suits a phone.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams crowdAgentParams(const CrowdAgentSpec& spec) {
    dtCrowdAgentParams p{};
    p.radius = spec.radius;
    p.height = spec.height;
    p.maxAcceleration = spec.acceleration;
    p.maxSpeed = spec.speed;
    p.collisionQueryRange = spec.radius * 12;
    p.pathOptimizationRange = spec.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (spec.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 0;
    return p;
}

}  // namespace ta
