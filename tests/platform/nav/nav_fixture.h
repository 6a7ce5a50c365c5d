#pragma once
// A test engine with physics and navigation, and a walled arena to walk in.
#include <string>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_types.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "support/fixture.h"

namespace ta::test {

/// A 30 x 30 floor whose top is at height 0, split by a wall along z from -8 to 8 at x = 0,
/// and one agent named "Walker" standing at (-6, 0, 0). `agentFields` goes into its NavAgent.
inline std::string walledArena(const std::string& agentFields = "", const std::string& section = "{}") {
    return R"({"navigation": )" + section + R"(, "objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [30, 1, 30], "walkable": true}]},
      {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 16]}]},
      {"name": "Walker", "position": [-6, 0, 0],
       "components": [{"type": "NavAgent", "speed": 6, "acceleration": 40)" +
           (agentFields.empty() ? "" : ", " + agentFields) + R"(}]}
    ]})";
}

class NavFixture : public Fixture {
public:
    NavFixture() {
        registerPhysicsTypes();
        registerNavTypes();
        engine().addService(std::make_unique<Physics>());
        navigation_ = &engine().addService(std::make_unique<Navigation>(engine()));
    }
    Navigation& navigation() { return *navigation_; }
    NavAgent& agent(const std::string& name = "Walker") { return *object(name).get<NavAgent>(); }

private:
    Navigation* navigation_;
};

}  // namespace ta::test
