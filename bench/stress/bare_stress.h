#pragma once
// The floor of the stress benchmark: the same agents and bodies driven straight through a bare
// Detour crowd and a bare Bullet world, with nothing of the engine around them.
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace ta {

class Engine;

namespace bench {

class BareStress {
public:
    /// Copies the loaded scene's navigation mesh and static colliders, and puts an agent with a
    /// kinematic box body wherever the scene has an active NavAgent.
    explicit BareStress(Engine& engine);
    ~BareStress();
    BareStress(const BareStress&) = delete;
    BareStress& operator=(const BareStress&) = delete;

    /// One frame of `dt` seconds: every agent walks to `target`, the crowd moves, the bodies
    /// follow the agents, and the world takes the fixed steps that are due.
    void frame(Vec3 target, float dt);
    /// Takes every agent out of the crowd and every body out of the world.
    void removeAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
}  // namespace ta
