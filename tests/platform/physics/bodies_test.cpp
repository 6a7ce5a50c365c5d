/*
 * Checks how a rigid body answers velocity, force, gravity and drag, and how kinematic bodies
 * differ from dynamic ones. Each test builds its own fixture and loads a scene from JSON, changes
 * a body or its object, steps the world by hand with a fixed 0.02 s, and reads the outcome back
 * from the body or the object.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace ta;
using namespace ta::test;

namespace {

const char* kFreeBody = R"({"objects": [
  {"name": "Rock", "position": [0, 10, 0],
   "components": [{"type": "RigidBody", "mass": 2, "useGravity": false}, {"type": "SphereCollider"}]}
]})";

}  // namespace

TEST(PhysicsBodies, VelocityMovesTheObjectAndAForceActsForOneStep) {
    PhysicsFixture f;
    f.load(kFreeBody);
    RigidBody& rock = *f.object("Rock").get<RigidBody>();
    rock.setVelocity({3, 0, 0});
    // 50 steps of 0.02 s make one second, so 3 units per second end at x = 3.
    f.step(50, 0.02f);
    EXPECT_NEAR(f.object("Rock").position().x, 3, 1e-3f);
    EXPECT_NEAR(f.object("Rock").position().y, 10, 1e-4f);

    // 100 N on 2 kg for one step of 0.02 s adds 1 unit per second.
    rock.addForce({0, 0, 100});
    // Ten steps rather than one: a force that stayed on would bring z to 10 instead of 1.
    f.step(10, 0.02f);
    EXPECT_NEAR(rock.velocity().z, 1, 1e-4f);
    EXPECT_NEAR(rock.velocity().x, 3, 1e-4f);
}

TEST(PhysicsBodies, GravityPullsUntilSwitchedOffAndSettingThePositionMovesTheBody) {
    PhysicsFixture f;
    f.load(kFreeBody);
    RigidBody& rock = *f.object("Rock").get<RigidBody>();
    rock.useGravity = true;
    f.step(50, 0.02f);
    EXPECT_NEAR(rock.velocity().y, -9.81f, 0.01f);
    rock.useGravity = false;
    // Switching gravity off does not take away the speed gained so far, so it is zeroed here.
    rock.setVelocity(Vec3(0));
    f.object("Rock").setPosition({5, 5, 5});
    f.step(50, 0.02f);
    EXPECT_NEAR(glm::distance(f.object("Rock").position(), Vec3(5, 5, 5)), 0, 1e-4f);
}

TEST(PhysicsBodies, DragSlowsTheBodyByItsFactorEachSecond) {
    PhysicsFixture f;
    f.load(kFreeBody);
    RigidBody& rock = *f.object("Rock").get<RigidBody>();
    rock.drag = 1;
    rock.setVelocity({1, 0, 0});
    f.step(50, 0.02f);
    // Decay is exponential: after 1 s at drag 1 the speed is e^-1, about 0.3679. Cutting it by 2%
    // a step would give 0.98^50, about 0.3642, which misses the tolerance.
    EXPECT_NEAR(rock.velocity().x, std::exp(-1.0f), 1e-3f);
}

TEST(PhysicsBodies, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Pusher", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}]},
      {"name": "Crate", "position": [2, 0, 0],
       "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]}
    ]})");
    SceneObject& pusher = f.object("Pusher");
    for (int i = 0; i < 60; ++i) {
        pusher.setPosition(pusher.position() + Vec3(0.05f, 0, 0));
        f.step(1, 0.02f);
    }
    EXPECT_NEAR(pusher.position().x, 3, 1e-4f);
    // The pusher's front face ends at 3.5, so a unit box ahead of it has its centre near 4; the
    // bound leaves 0.1 for overlap.
    EXPECT_GT(f.object("Crate").position().x, 3.9f);
}

TEST(PhysicsBodies, BodyThatTurnsKinematicStopsFallingAndKeepsItsPlace) {
    PhysicsFixture f;
    f.load(kFreeBody);
    RigidBody& rock = *f.object("Rock").get<RigidBody>();
    rock.useGravity = true;
    f.step(25, 0.02f);
    rock.isKinematic = true;
    float y = f.object("Rock").position().y;
    f.step(25, 0.02f);
    EXPECT_EQ(f.object("Rock").position().y, y);
}

TEST(PhysicsBodies, DumpShowsSettingsAndVelocity) {
    PhysicsFixture f;
    f.load(kFreeBody);
    f.object("Rock").get<RigidBody>()->setVelocity({0, 1, 0});
    f.step(1, 0.02f);
    Json dump = dumpFields(*f.object("Rock").get<RigidBody>());
    EXPECT_EQ(dump["mass"], 2.0f);
    EXPECT_EQ(dump["useGravity"], false);
    EXPECT_NEAR(dump["velocity"][1].get<float>(), 1, 1e-4f);
}
