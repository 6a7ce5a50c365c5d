/*
 * Checks which layers collide with each other and whether sleeping bodies still take part in
 * contacts. The layer tests put a "physics" section into the scene text, then look at where the
 * balls end up, what their probes heard and which scene errors come back. The sleep tests first
 * run the engine for four seconds with nothing moving, and only then move, create or drop
 * something, so the notices they expect have to come from bodies already at rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/sphere_collider.h"

using namespace ta;
using namespace ta::test;

namespace {

// Two balls over the ground: "Ghost" on layer 9, "Ball" on layer 8.
std::string ballsOverGround(const std::string& physicsSection) {
    // The section is pasted in front of "objects", so it must be empty or end with a comma to keep
    // the JSON valid.
    return R"({)" + physicsSection + R"("objects": [
      {"name": "Ground", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "ContactProbe"}]},
      {"name": "Ghost", "layer": 9, "position": [-3, 1, 0],
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}, {"type": "ContactProbe"}]},
      {"name": "Ball", "layer": 8, "position": [3, 1, 0],
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}, {"type": "ContactProbe"}]}
    ]})";
}

}  // namespace

TEST(PhysicsLayers, LayersTheSceneKeepsApartPassThroughWhileQueriesStillFindThem) {
    PhysicsFixture f;
    // Ground names no layer and so is on layer 0; the pair [0, 9] parts it from Ghost but not from
    // Ball on layer 8.
    f.load(ballsOverGround(R"("physics": {"ignoreLayerCollisions": [[0, 9]]}, )"));
    f.run(1);
    EXPECT_LT(f.object("Ghost").position().y, -1) << "layer 9 falls through layer 0";
    EXPECT_TRUE(f.probe("Ghost").collisions.empty());
    EXPECT_NEAR(f.object("Ball").position().y, 0.5f, 0.05f) << "layer 8 still lands";
    ASSERT_EQ(f.probe("Ball").collisions.size(), 1u);

    // Ghost has fallen below the ground by now, so a ray down its column meets the ground first.
    auto hit = f.physics().raycast({{-3, 5, 0}, {0, -1, 0}}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Ground");
    auto ghost = f.physics().overlapSphere(f.object("Ghost").position(), 0.1f, Physics::kAllLayers);
    ASSERT_EQ(ghost.size(), 1u);
    EXPECT_EQ(ghost[0]->object().name(), "Ghost");

    // The next scene without the section collides on every layer again.
    f.load(ballsOverGround(""));
    f.run(1);
    EXPECT_NEAR(f.object("Ghost").position().y, 0.5f, 0.05f);
}

TEST(PhysicsLayers, BadSectionsAreRefusedWithTheirPlace) {
    // A scene section and the JSON pointer its error must carry, down to the array index: in [[0,
    // 32]] the 32 is item 1 of pair 0, hence /0/1.
    struct Case {
        const char* section;
        const char* pointer;
    };
    const Case cases[] = {
        {R"("physics": {"ignoreLayers": []}, )", "/physics/ignoreLayers"},
        {R"("physics": {"ignoreLayerCollisions": [[0, 32]]}, )", "/physics/ignoreLayerCollisions/0/1"},
        {R"("physics": {"ignoreLayerCollisions": [[1, 2], [3]]}, )", "/physics/ignoreLayerCollisions/1"},
        {R"("physics": {"ignoreLayerCollisions": [["a", 2]]}, )", "/physics/ignoreLayerCollisions/0/0"},
        {R"("physics": [], )", "/physics"},
    };
    for (const Case& c : cases) {
        PhysicsFixture f;
        try {
            f.load(ballsOverGround(c.section));
            // Reached only when load() throws nothing; the failure is recorded and the other cases
            // still run.
            ADD_FAILURE() << c.section << " was taken";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.pointer, c.pointer) << e.what();
        }
    }
}

TEST(PhysicsSleep, SleepingBodiesStillHearWhatTheGameMovesOrMakesAroundThem) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Tank", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"},
                                      {"type": "ContactProbe"}]},
      {"name": "Heart", "position": [6, 0, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ContactProbe"}]}
    ]})");
    f.run(4);  // the tank has stood still long enough to fall asleep
    f.object("Heart").setPosition({0, 0, 0});
    f.step(2);
    EXPECT_EQ(f.probe("Tank").triggers, std::vector<std::string>{"Heart"}) << "a trigger moved onto it";

    // Time for the tank to fall asleep again with Heart still on it. The full list compared below
    // also shows that Heart is not heard a second time.
    f.run(4);
    SceneObject& blast = f.scene().create("Blast");
    blast.setPosition({0.2f, 0, 0});
    blast.add<SphereCollider>().isTrigger = true;
    f.step(2);
    EXPECT_EQ(f.probe("Tank").triggers, (std::vector<std::string>{"Heart", "Blast"})) << "a trigger made on it";
}

TEST(PhysicsSleep, ABodyAtRestWakesWhenStruckAndAKinematicOneWhenMoved) {
    PhysicsFixture f;
    f.load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Resting", "position": [0, 0.5, 0],
       "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactProbe"}]},
      {"name": "Pusher", "position": [-6, 0.5, 0],
       "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    f.run(4);  // long enough for both to fall asleep
    EXPECT_NEAR(f.object("Resting").position().y, 0.5f, 0.05f);

    // A ball dropped on the resting box: both hear it.
    SceneObject& ball = f.scene().create("Ball");
    ball.setPosition({0.3f, 3, 0});
    ball.add<RigidBody>().mass = 5;
    ball.add<SphereCollider>();
    ball.add<ContactProbe>();
    // The ball falls 1.5 units to the box's top in about 0.55 s, so one second is enough, and the
    // box is struck before the ground can be.
    f.run(1);
    ASSERT_FALSE(f.probe("Ball").collisions.empty());
    EXPECT_EQ(f.probe("Ball").collisions[0].object, "Resting");
    // The box may have heard the ground too, so the ball is looked for anywhere in its list.
    const auto& heard = f.probe("Resting").collisions;
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](auto& h) { return h.object == "Ball"; }));

    // The kinematic box, still for four seconds, is driven into the resting one and pushes it.
    SceneObject& pusher = f.object("Pusher");
    // 90 moves of 0.1 take the pusher from -6 to 3; with the box near x = 0 the two meet at about
    // -1, after some 50 moves.
    for (int i = 0; i < 90; ++i) {
        pusher.setPosition(pusher.position() + Vec3(0.1f, 0, 0));
        f.step();
    }
    EXPECT_FALSE(f.probe("Pusher").collisions.empty());
    EXPECT_GT(f.object("Resting").position().x, 1) << "pushed along";
}
