#pragma once
// A test engine with the physics service, and a component that records what it hears.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "support/fixture.h"

namespace ta::test {

/// Records every collision-begin and trigger-entry notice its object receives.
class ContactProbe : public Component {
public:
    static void describe(Describe<ContactProbe>&) {}

    struct Heard {
        std::string object;  // the other collider's object
        std::string owner;   // the object of the other collider's rigid body
        Collider* collider;
        Vec3 point;
    };
    std::vector<Heard> collisions;
    std::vector<std::string> triggers;

    void onCollisionBegin(const Collision& c) override {
        collisions.push_back({c.object()->name(), c.owner()->name(), c.collider, c.point});
    }
    void onTriggerEnter(Collider& other) override { triggers.push_back(other.object().name()); }
};

class PhysicsFixture : public Fixture {
public:
    PhysicsFixture() {
        registerPhysicsTypes();
        TypeRegistry::instance().add<ContactProbe>("ContactProbe");
        physics_ = &engine().addService(std::make_unique<Physics>());
    }
    Physics& physics() { return *physics_; }
    ContactProbe& probe(const std::string& name) { return *object(name).get<ContactProbe>(); }

private:
    Physics* physics_;
};

}  // namespace ta::test
