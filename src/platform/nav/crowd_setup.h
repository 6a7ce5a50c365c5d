#pragma once
// How this game sets up a Detour crowd and its agents. Internal to the navigation library; the
// benchmark's bare crowd loop uses the same set-up so that both do the same work.
#include <DetourCrowd.h>

namespace ta {

/// What an agent asks of the crowd.
struct CrowdAgentSettings {
    float radius, height, speed, acceleration;
    bool avoidance;
    bool operator==(const CrowdAgentSettings&) const = default;
};

/// The radius the crowd's neighbour queries are sized for.
float crowdMaxAgentRadius(float meshAgentRadius);
/// Obstacle avoidance quality and the like, after dtCrowd::init.
void configureCrowd(dtCrowd& crowd);
dtCrowdAgentParams crowdAgentParams(const CrowdAgentSettings& wanted);

}  // namespace ta
