/*
 * Checks which objects hear of a collision or a trigger entry, how often, and when no contact may
 * happen at all. The probes in the scenes append each notice to their lists while the fixture runs
 * the engine, and the tests compare those lists afterwards. The lists are not cleared between the
 * phases of a test, so a count or an emptiness check covers everything since the scene was loaded.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace ta;
using namespace ta::test;

namespace {

// The ground's top lies at y = 0 (centre -0.5, half height 0.5). The ball's collider sits on a
// child, so the collider's object and the body's object differ and both can be checked.
const char* kBallOverGround = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactProbe"}]},
  {"name": "Ball", "position": [0, 2, 0],
   "components": [{"type": "RigidBody"}, {"type": "ContactProbe"}],
   "children": [{"name": "Shell", "components": [{"type": "SphereCollider"}, {"type": "ContactProbe"}]}]}
]})";

}  // namespace

TEST(PhysicsContacts, CollisionBeginsOncePerTouchAndAgainAfterSeparating) {
    PhysicsFixture f;
    f.load(kBallOverGround);
    f.run(2);
    ContactProbe& ground = f.probe("Ground");
    ASSERT_EQ(ground.collisions.size(), 1u);
    EXPECT_EQ(ground.collisions[0].object, "Shell");
    EXPECT_EQ(ground.collisions[0].owner, "Ball");
    EXPECT_EQ(ground.collisions[0].collider, f.object("Shell").get<Collider>());
    EXPECT_NEAR(ground.collisions[0].point.y, 0, 0.05f);
    // Both the collider's object and its rigid body's object hear it, naming the ground.
    for (const char* name : {"Shell", "Ball"}) {
        ContactProbe& p = f.probe(name);
        ASSERT_EQ(p.collisions.size(), 1u) << name;
        EXPECT_EQ(p.collisions[0].object, "Ground");
        EXPECT_EQ(p.collisions[0].owner, "Ground");
    }
    EXPECT_NEAR(f.object("Ball").position().y, 0.5f, 0.05f);

    f.object("Ball").setPosition({0, 2, 0});
    f.run(2);
    EXPECT_EQ(ground.collisions.size(), 2u);
    EXPECT_EQ(f.probe("Ball").collisions.size(), 2u);
}

TEST(PhysicsContacts, TriggerEntryGoesToTheTriggerAndToTheEnteringCollider) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Heart", "position": [3, 0, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ContactProbe"}]},
      {"name": "Tank", "components": [{"type": "RigidBody", "isKinematic": true},
                                      {"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    SceneObject& tank = f.object("Tank");
    auto driveTo = [&](float x) {
        // 60 steps of at most 0.1 cover up to 6 units, twice the longest drive here, so the tank
        // also stands at its goal for a while.
        for (int i = 0; i < 60; ++i) {
            Vec3 p = tank.position();
            tank.setPosition(moveTowards(p, {x, 0, 0}, 0.1f));
            f.step();
        }
    };
    driveTo(3);
    EXPECT_EQ(f.probe("Heart").triggers, std::vector<std::string>{"Tank"});
    EXPECT_EQ(f.probe("Tank").triggers, std::vector<std::string>{"Heart"});
    EXPECT_TRUE(f.probe("Tank").collisions.empty());
    driveTo(3);  // staying inside is no new entry
    EXPECT_EQ(f.probe("Heart").triggers.size(), 1u);
    // At x = 0 the two unit boxes are 2 units apart, so coming back is a fresh entry.
    driveTo(0);
    driveTo(3);
    EXPECT_EQ(f.probe("Heart").triggers.size(), 2u);
    EXPECT_EQ(f.probe("Tank").triggers.size(), 2u);
}

TEST(PhysicsContacts, BodyHiddenAtScaleZeroFallsThroughNothingAndTouchesNothing) {
    PhysicsFixture f;
    f.load(kBallOverGround);
    f.object("Ground").setLocalScale(Vec3(0));
    f.run(1);
    EXPECT_TRUE(f.probe("Ball").collisions.empty());
    // One second of free fall is about 4.9 units, from 2 to roughly -2.9, well past the ground.
    EXPECT_LT(f.object("Ball").position().y, -1);

    // Hidden bodies stay where the game put them and touch nothing either.
    f.object("Ground").setLocalScale(Vec3(1));
    f.object("Ball").setLocalScale(Vec3(0));
    // With radius 0.5 the ball would reach 0.3 into the ground here, so a world that still saw it
    // would push it out.
    f.object("Ball").setPosition({0, 0.2f, 0});
    f.run(1);
    EXPECT_TRUE(f.probe("Ground").collisions.empty());
    EXPECT_FLOAT_EQ(f.object("Ball").position().y, 0.2f);
}

TEST(PhysicsContacts, BodyWithCollisionDetectionOffTouchesNothingAndIsNotFound) {
    PhysicsFixture f;
    f.load(kBallOverGround);
    f.object("Ball").get<RigidBody>()->setDetectCollisions(false);
    f.run(1);
    EXPECT_TRUE(f.probe("Ground").collisions.empty());
    EXPECT_LT(f.object("Ball").position().y, -0.5f);
    // The ray starts 5 units before the ball's centre and points straight at it, so a detectable
    // ball could not be missed.
    EXPECT_FALSE(f.physics().raycast(Ray{f.object("Ball").position() + Vec3(0, 0, -5), {0, 0, 1}}, 10));
}

TEST(PhysicsContacts, NoPhysicsRunsWhileTheTimeScaleIsZero) {
    PhysicsFixture f;
    f.load(kBallOverGround);
    f.engine().time().setTimeScale(0);
    f.run(2);
    EXPECT_EQ(f.object("Ball").position().y, 2);
    EXPECT_TRUE(f.probe("Ground").collisions.empty());
    // The same scene does collide once time runs, which ties the empty list above to the time
    // scale.
    f.engine().time().setTimeScale(1);
    f.run(2);
    EXPECT_EQ(f.probe("Ground").collisions.size(), 1u);
}
