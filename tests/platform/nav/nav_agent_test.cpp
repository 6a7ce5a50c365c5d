/*
 * Drives agents over small arenas loaded from JSON, stepping the engine and comparing the agent's
 * own position with that of its scene object. A destination takes effect on the next step: until
 * then the path is pending and no way round the wall is known, so the tests step before they read
 * a path length. Many cases share the walled arena, where the straight line from walker to goal
 * crosses the wall, so a walker that ignores the mesh is caught. Fixtures are built afresh for
 * each test or case, so no walk or mesh carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "nav_fixture.h"
#include "platform/physics/box_collider.h"

using namespace ta;
using namespace ta::test;

namespace {

// Straight across the wall from the walker's start at (-6, 0, 0), so the direct distance is 12
// while a walk round either end of the wall is over 20.
const Vec3 kGoal{6, 0, 0};

// Tests the agent's centre against the wall's footprint, 2 wide and 16 long. Height and the
// agent's radius are left out, so an agent that merely brushes the side is not counted as inside.
bool insideWall(Vec3 p) { return std::abs(p.x) < 1 && std::abs(p.z) < 8; }

}  // namespace

TEST(NavAgent, DrivesAroundTheWallToItsDestinationWhileTheRemainingDistanceFalls) {
    NavFixture f;
    f.load(walledArena());
    ASSERT_TRUE(f.navigation().hasNavMesh());
    NavAgent& agent = f.agent();
    SceneObject& walker = f.object("Walker");
    agent.setDestination(kGoal);
    // The path is worked out in this step. Read before it, the remaining distance would be the
    // straight 12 and the check for more than 19 would fail.
    f.step();
    float last = agent.remainingDistance();
    EXPECT_GT(last, 19);  // the way round the wall, not the 12 units across it
    bool turnedToWalk = false;
    // Six seconds at 60 steps each. At speed 6 that allows some 36 units, against a way round of
    // about 22.
    for (int second = 0; second < 6; ++second) {
        for (int i = 0; i < 60; ++i) {
            f.step();
            EXPECT_FALSE(insideWall(walker.position())) << walker.position().x << ", " << walker.position().z;
            // Facing is compared only near the full speed of 6, because a slow or starting walker
            // may still be turning. One frame within about 8 degrees of the velocity (dot product
            // above 0.99) is enough.
            if (glm::length(agent.velocity()) > 5)
                turnedToWalk = turnedToWalk || glm::dot(walker.forward(), normalized(agent.velocity())) > 0.99f;
        }
        float now = agent.remainingDistance();
        // After arrival the distance has nothing left to fall by, so the strict comparison applies
        // only while more than 0.1 was left a second ago.
        if (last > 0.1f) {
            EXPECT_LT(now, last) << "after " << second + 1 << " s";
        }
        last = now;
    }
    EXPECT_LT(glm::distance(walker.position(), kGoal), 0.1f);
    EXPECT_LT(agent.remainingDistance(), 0.1f);
    // Exact equality, since the object is meant to take over the agent's position rather than
    // follow it approximately.
    EXPECT_EQ(agent.nextPosition(), walker.position());
    EXPECT_TRUE(turnedToWalk);
}

// Walkers set their destination anew every frame: one marching a step ahead of itself, a
// target nudged within the spot it already walks to, a target that jumps behind the wall. Each
// must end where the last destination was, never through the wall.
TEST(NavAgent, ADestinationSetEveryFrameIsFollowedToWhereItEnds) {
    struct Case {
        const char* walk;
        // Called before each step with the walker's position at that moment, so a destination can
        // run ahead of the walker as well as depend on the frame.
        std::function<Vec3(int frame, Vec3 walker)> destination;
    };
    // Traced over the 60 frames: the marching walker covers at most 6 units, so its last
    // destination lies no farther than z = -8, well on the floor. The nudged one drifts 0.01 a
    // frame and ends at x = -6 + 0.59 = -5.41. The third switches sides at frame 30, when the
    // walker is already under way to the first spot.
    const Case cases[] = {
        {"marching two units ahead of itself", [](int, Vec3 at) { return at + Vec3(0, 0, -2); }},
        {"nudged within where it walks to", [](int frame, Vec3) { return Vec3(-6 + 0.01f * frame, 0, 6); }},
        {"moved behind the wall halfway", [](int frame, Vec3) { return frame < 30 ? Vec3(-6, 0, 6) : Vec3(6, 0, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walk);
        NavFixture f;
        f.load(walledArena());
        NavAgent& agent = f.agent();
        SceneObject& walker = f.object("Walker");
        Vec3 last;
        for (int frame = 0; frame < 60; ++frame) {
            last = c.destination(frame, walker.position());
            agent.setDestination(last);
            f.step();
            ASSERT_FALSE(insideWall(walker.position()));
        }
        // No more destinations are set here. The walker has to finish on the last one, which for
        // the third case means the whole way round the wall.
        for (int frame = 0; frame < 360; ++frame) {
            f.step();
            ASSERT_FALSE(insideWall(walker.position())) << walker.position().x << ", " << walker.position().z;
        }
        EXPECT_LT(glm::distance(walker.position(), last), 0.1f) << walker.position().x << ", " << walker.position().z;
    }
}

TEST(NavAgent, StoppedAgentStaysAndWalksOnWhenReleased) {
    NavFixture f;
    f.load(walledArena());
    NavAgent& agent = f.agent();
    agent.setDestination(kGoal);
    f.run(1);
    agent.isStopped = true;
    // The held position is read after one step, so movement in the step that takes up the stop
    // does not count against the agent.
    f.step();
    Vec3 held = f.object("Walker").position();
    f.run(2);
    EXPECT_EQ(f.object("Walker").position(), held);
    EXPECT_EQ(agent.velocity(), Vec3(0));
    // An agent with no destination reports 0, so a large value shows that the stop did not clear
    // the path. One second at speed 6 uses up at most 6 of the roughly 22 units.
    EXPECT_GT(agent.remainingDistance(), 5);  // the path is kept
    agent.isStopped = false;
    // No destination is set again: reaching the goal proves that the walk resumes on the path it
    // had.
    f.run(6);
    EXPECT_LT(glm::distance(f.object("Walker").position(), kGoal), 0.1f);
}

TEST(NavAgent, WithMovingSwitchedOffTheNextPositionAdvancesAndWritingItTeleports) {
    NavFixture f;
    f.load(walledArena("\"updatePosition\": false"));
    NavAgent& agent = f.agent();
    SceneObject& walker = f.object("Walker");
    agent.setDestination(kGoal);
    f.run(1);
    EXPECT_EQ(walker.position(), Vec3(-6, 0, 0));
    // Reaching speed 6 at acceleration 40 takes 0.15 s, so one second covers about 5.5 units. The
    // limit of 3 leaves room but still rules out an agent held back by its unmoving object.
    EXPECT_GT(glm::distance(agent.nextPosition(), Vec3(-6, 0, 0)), 3);

    // The new spot is beyond the wall's end at z = 8 and on the goal's side. From there the goal
    // is about 10.2 away, while the path from the old spot had some 16 left, so a reading under 11
    // also shows that the path was planned anew.
    agent.setNextPosition({4, 0, 10});
    EXPECT_NEAR(glm::distance(agent.nextPosition(), Vec3(4, 0, 10)), 0, 0.05f);
    EXPECT_EQ(walker.position(), Vec3(-6, 0, 0));
    f.step();
    // From there the way is short and runs clear of the wall.
    EXPECT_LT(agent.remainingDistance(), 11);
    f.run(3);
    EXPECT_LT(glm::distance(agent.nextPosition(), kGoal), 0.1f);
    EXPECT_EQ(walker.position(), Vec3(-6, 0, 0));
}

TEST(NavAgent, NothingMovesWhileTheTimeScaleIsZero) {
    NavFixture f;
    f.load(walledArena());
    // Set before time stops, so the agent has somewhere to go and only the time scale holds it.
    // The same destination serves once the scale is back at 1.
    f.agent().setDestination(kGoal);
    f.engine().time().setTimeScale(0);
    f.run(2);
    EXPECT_LT(glm::distance(f.object("Walker").position(), Vec3(-6, 0, 0)), 1e-4f);
    EXPECT_EQ(f.agent().nextPosition(), f.object("Walker").position());
    f.engine().time().setTimeScale(1);
    f.run(1);
    EXPECT_GT(glm::distance(f.object("Walker").position(), Vec3(-6, 0, 0)), 3);
}

TEST(NavAgent, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
    NavFixture f;
    f.load(walledArena());
    NavAgent& agent = f.agent();
    agent.setDestination({-40, 3, 0});
    EXPECT_TRUE(agent.pathPending());
    f.step();
    // Once the path is found, destination() reads back the point on the mesh instead of the one
    // asked for, so the checks on it have to come after the step.
    EXPECT_FALSE(agent.pathPending());
    // The floor ends at x = -15; the mesh keeps the agent radius from its edge.
    EXPECT_NEAR(agent.destination().x, -14.5f, 0.3f);
    EXPECT_NEAR(agent.destination().y, 0, 0.2f);
    f.run(3);
    EXPECT_LT(glm::distance(f.object("Walker").position(), agent.destination()), 0.1f);
}

TEST(NavAgent, WhileThePathIsPendingTheRemainingDistanceIsTheStraightDistance) {
    NavFixture f;
    f.load(walledArena());
    NavAgent& agent = f.agent();
    EXPECT_EQ(agent.remainingDistance(), 0);
    agent.setDestination(kGoal);
    EXPECT_TRUE(agent.pathPending());
    // Read without a step in between, since a step would replace the straight 12 with the longer
    // way round the wall.
    EXPECT_NEAR(agent.remainingDistance(), 12, 1e-3f);
}

TEST(NavAgent, StoppingDistanceAndAutoBrakingShapeTheArrival) {
    enum Speed { Any, Braking, FullSpeed };  // half a unit before the end
    struct Case {
        const char* fields;
        float stopsShortBy;  // remaining distance once it has halted
        // The first case leaves braking at its default, so its speed is not judged (Any).
        Speed nearTheEnd;
    };
    const Case cases[] = {
        {"\"stoppingDistance\": 2", 2, Any},
        {"\"autoBraking\": true", 0, Braking},
        {"\"autoBraking\": false", 0, FullSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        NavFixture f;
        f.load(walledArena(c.fields));
        NavAgent& agent = f.agent();
        // Puts the agent north of the wall, which ends at z = 8. The walk is then a straight 12
        // units along z = 12, with no corner to slow it before the speed is sampled.
        agent.setNextPosition({-6, 0, 12});
        agent.setDestination({6, 0, 12});
        // Negative means not sampled yet, as a real speed is at least 0. Only the first frame
        // within the range is kept; later ones would show the agent already halting.
        float speedNearEnd = -1;
        for (int i = 0; i < 240; ++i) {
            f.step();
            // The range is measured from where the agent halts: 2.5 from the destination with a
            // stopping distance of 2, otherwise 0.5.
            if (speedNearEnd < 0 && glm::distance(agent.nextPosition(), Vec3(6, 0, 12)) < 0.5f + c.stopsShortBy)
                speedNearEnd = glm::length(agent.velocity());
        }
        EXPECT_EQ(agent.velocity(), Vec3(0));
        EXPECT_NEAR(agent.remainingDistance(), c.stopsShortBy, 0.15f);
        if (c.nearTheEnd == FullSpeed) {
            EXPECT_GT(speedNearEnd, 5.5f);
        } else if (c.nearTheEnd == Braking) {
            EXPECT_LT(speedNearEnd, 5);
        }
    }
}

TEST(NavAgent, MovingTheObjectMovesTheAgentAndAnObjectFarOffTheMeshLeavesTheCrowd) {
    NavFixture f;
    f.load(walledArena());
    NavAgent& agent = f.agent();
    SceneObject& walker = f.object("Walker");
    walker.setPosition({10, 0, -10});
    f.step();
    EXPECT_NEAR(glm::distance(agent.nextPosition(), Vec3(10, 0, -10)), 0, 0.05f);

    walker.setPosition({-100, -100, -100});
    // Set while the agent is off the mesh and not repeated. The walk to the goal after the object
    // returns shows that the destination is remembered meanwhile.
    agent.setDestination(kGoal);
    f.run(1);
    EXPECT_FALSE(agent.isOnNavMesh());
    // An object this far away must not be pulled to the nearest point of the mesh.
    EXPECT_EQ(walker.position(), Vec3(-100, -100, -100));

    walker.setPosition({-6, 0, 0});
    f.run(6);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(glm::distance(walker.position(), kGoal), 0.1f);
}

TEST(NavAgent, DisabledAgentLeavesItsObjectAlone) {
    NavFixture f;
    f.load(walledArena());
    NavAgent& agent = f.agent();
    agent.setDestination(kGoal);
    f.run(0.5f);
    agent.setEnabled(false);
    // Read straight after disabling, with no step between, so even one more step of movement would
    // show.
    Vec3 held = f.object("Walker").position();
    f.run(1);
    EXPECT_EQ(f.object("Walker").position(), held);
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.setEnabled(true);
    // Given again after enabling, so the test does not depend on whether the old destination
    // outlives being disabled.
    agent.setDestination(kGoal);
    f.run(6);
    EXPECT_LT(glm::distance(f.object("Walker").position(), kGoal), 0.1f);
}

TEST(NavAgent, ABlockerKeepsOthersOutOfTheBoxItHasNowAndLetsThemBeWhenItIsGone) {
    // The blocker stands west of the walker; a box 10 long reaches over the walker's spot.
    NavFixture f;
    f.load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [30, 1, 30], "walkable": true}]},
      {"name": "Walker", "position": [-6, 0, 0], "components": [{"type": "NavAgent", "radius": 0.5}]},
      {"name": "Blocker", "position": [-10, 0, 0],
       "components": [{"type": "NavAgent", "radius": 0.5, "blocksAgents": true}]}
    ]})");
    SceneObject& walker = f.object("Walker");
    f.run(0.5f);
    EXPECT_NEAR(walker.position().x, -6, 0.01f);  // no box yet: nothing to keep out of

    auto& box = f.object("Blocker").add<BoxCollider>();
    // Centred on the blocker at x = -10, the box spans x from -15 to -5 and z from -2 to 2. From
    // (-6, 0) the way out is 1.5 eastward, to -5 + 0.5 = -4.5, but 2.5 to either side in z, so the
    // walker leaves along x.
    box.size = Vec3(10, 2, 4);
    f.run(0.5f);
    EXPECT_NEAR(walker.position().x, -4.5f, 0.01f);  // out to the box's east side plus its radius

    f.scene().destroy(box);
    // Lets the destruction go through; `box` refers to a destroyed component from here on and must
    // not be used.
    f.step();
    ASSERT_EQ(f.object("Blocker").get<BoxCollider>(), nullptr);
    // Put back by hand, since nothing sends the walker home. It is checked after one step and
    // again after half a second, so neither an immediate nor a gradual push goes unseen.
    walker.setPosition({-6, 0, 0});
    f.step();
    EXPECT_NEAR(walker.position().x, -6, 0.01f);
    f.run(0.5f);
    EXPECT_NEAR(walker.position().x, -6, 0.01f);
}

TEST(NavAgent, AWalkerPushesAsideAStandingAgentOnlyWhenThatOneIsPushable) {
    // The walker goes straight through the spot where the other one stands (no avoidance).
    struct Case {
        bool pushable;
        bool pushedAside;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.pushable ? "pushable" : "not pushable");
        NavFixture f;
        // The stander is 0.2 off the walker's line. Their radii add up to 1, so they do meet, and
        // the contact has a sideways part.
        f.load(R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [30, 1, 30], "walkable": true}]},
          {"name": "Walker", "position": [-6, 0, 0],
           "components": [{"type": "NavAgent", "radius": 0.5, "obstacleAvoidance": false}]},
          {"name": "Stander", "position": [0, 0, 0.2],
           "components": [{"type": "NavAgent", "radius": 0.5, "pushable": )" +
               std::string(c.pushable ? "true" : "false") + R"(}]}
        ]})");
        f.agent("Walker").setDestination({6, 0, 0});
        SceneObject& stander = f.object("Stander");
        float moved = 0;
        for (int i = 0; i < 240; ++i) {
            f.step();
            // Keeps the greatest distance, so a stander that was pushed and then came back still
            // counts as moved.
            moved = std::max(moved, glm::distance(stander.position(), Vec3(0, 0, 0.2f)));
        }
        if (c.pushedAside) EXPECT_GT(moved, 0.1f);
        else EXPECT_LT(moved, 0.01f);
        EXPECT_GT(f.object("Walker").position().x, 0.5f);  // it got past either way
    }
}

TEST(NavAgent, AWalkerTurnsAsideEarlyForAnAgentThatStandsHoweverItCameToStand) {
    // The stander is not pushable: only the walker's own steering keeps it off the stander, and
    // it turns before they touch (a walker that only collides keeps its line until then).
    enum class Standing { NeverSent, Stopped, Arrived };
    for (Standing how : {Standing::NeverSent, Standing::Stopped, Standing::Arrived}) {
        SCOPED_TRACE(static_cast<int>(how));
        NavFixture f;
        f.load(R"({"objects": [
          {"name": "Floor", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [30, 1, 30], "walkable": true}]},
          {"name": "Walker", "position": [-6, 0, 0], "components": [{"type": "NavAgent", "radius": 0.5}]},
          {"name": "Stander", "position": [0, 0, 0],
           "components": [{"type": "NavAgent", "radius": 0.5, "pushable": false}]}
        ]})");
        NavAgent& stander = f.agent("Stander");
        if (how == Standing::Stopped) {
            // Sent off and halted after a moment, so it has a path but stands within 0.05 of its
            // start. The arrived one instead finishes a short walk of 0.3 in the time below.
            stander.setDestination({0, 0, 8});
            f.step(2);
            stander.isStopped = true;
        }
        if (how == Standing::Arrived) stander.setDestination({0, 0, 0.3f});
        f.run(2);
        const Vec3 stood = f.object("Stander").position();
        ASSERT_LT(glm::distance(stood, Vec3(0, 0, how == Standing::Arrived ? 0.3f : 0)), 0.05f);

        f.agent("Walker").setDestination({6, 0, stood.z});
        float asideBeforeTouching = -1;
        for (int i = 0; i < 240; ++i) {
            f.step();
            Vec3 walker = f.object("Walker").position();
            // Samples the first frame with less than 1.2 between them along x. They touch at 1,
            // the sum of the radii, so any offset here comes from steering. If the walker does not
            // get this far, the -1 stays and the check fails.
            if (asideBeforeTouching < 0 && walker.x > stood.x - 1.2f) asideBeforeTouching = std::abs(walker.z - stood.z);
        }
        EXPECT_EQ(f.object("Stander").position(), stood);
        // A straight walk cannot pass. With the stander at z = 0.3, the line from (-6, 0) to (6,
        // 0.3) is at z = 0.12 when x = -1.2, only 0.18 aside.
        EXPECT_GT(asideBeforeTouching, 0.2f);
        EXPECT_GT(f.object("Walker").position().x, 5);
    }
}
