/*
 * Adds the agent and obstacle components to the shared TypeRegistry under their class names.
 */
#include "platform/nav/nav_types.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_obstacle.h"

namespace ta {

void registerNavTypes() {
    TypeRegistry::instance().add<NavAgent>("NavAgent");
    TypeRegistry::instance().add<NavObstacle>("NavObstacle");
}

}  // namespace ta
