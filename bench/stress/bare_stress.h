#pragma once
// The floor of the stress benchmark: the same agents and bodies driven straight through a bare
// Detour crowd and a bare Bullet world, and the same sight rays cast in it, with nothing of the
// engine around them.
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace ta {

class Engine;

namespace bench {

class BareStress {
public:
    /// Copies the loaded scene's navigation mesh and static colliders, puts an agent with a
    /// kinematic body of its collider's shape wherever the scene has an active mummy, and a
    /// kinematic body for the tank (the object tagged "Player").
    explicit BareStress(Engine& engine);
    ~BareStress();
    BareStress(const BareStress&) = delete;
    BareStress& operator=(const BareStress&) = delete;

    /// One frame of `dt` seconds with the tank at `tank`: a ray from every agent within its
    /// mummy's sight range towards the tank, every agent walks to it, the crowd moves, the
    /// bodies follow the agents and the tank, and the world takes the fixed steps that are due.
    /// Returns the rays cast.
    int frame(Vec3 tank, float dt);
    /// Takes every agent out of the crowd and every body out of the world.
    void removeAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
}  // namespace ta
