#include "platform/nav/nav_types.h"

#include "platform/nav/nav_agent.h"

namespace ta {

void registerNavTypes() { TypeRegistry::instance().add<NavAgent>("NavAgent"); }

}  // namespace ta
