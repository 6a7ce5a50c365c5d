/*
 * Checks how a living mummy behaves: when it gives chase, where its Order takes it, how its way
 * points are drawn and how often it strikes. The tests pass the order as JSON fields to open, move
 * the tank by hand, advance frames, and then read the mummy's fields, its agent and the strike
 * times kept by the tank. The arena parks the tank far off at (25, 25), so no chase by sight
 * begins until a test brings it near. Order 0 keeps its place, 1 roams, 2 patrols and 3 marches
 * towards lower z.
 */
#include <cmath>

#include "mummy_test_support.h"
#include "platform/physics/physics.h"

namespace ta::test {
namespace {

using order = mummy::order;

// A walking patrol also has moveSpeed equal to its agent's speed, both 1, so this tells a chase
// apart only for a mummy that would otherwise stand still.
bool chasing(mummy& m) {
    return m.moveSpeed == m.agent->speed && !m.agent->isStopped;
}

TEST_F(MummyTest, ItChasesATankItSeesStrictlyWithinItsRange) {
    // The range is 12 and the limit itself is outside it: 12 gives no chase, 11.99 does, and the
    // diagonal (8, -8) does at about 11.3. The offsets keep clear of the wall at z = 5.
    struct Case {
        Vec3 offset;
        bool chased;
    } cases[] = {{{0, 0, -12}, false}, {{0, 0, -11.99f}, true}, {{-12, 0, 0}, false}, {{8, 0, -8}, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.offset.x + c.offset.z);
        open(0, 0, R"("Order": 0)");
        tankAt(c.offset);
        // The case at exactly 12 means something only if adding the offset and taking it off again
        // loses nothing to rounding, hence the exact comparison.
        ASSERT_EQ(glm::distance(tank().position(), f.named("M").position()), glm::length(c.offset));
        f.step();
        EXPECT_EQ(chasing(m()), c.chased);
        if (!c.chased) {
            EXPECT_EQ(m().moveSpeed, 0.0f);
        }
    }
}

TEST_F(MummyTest, AWallHidesTheTankAndABlastWakesItForGoodUntilTheNextSetUp) {
    open(0, 0, R"("Order": 0)");
    tankAt({0, 0, 8});  // behind the wall at z = 5
    f.step(5);
    EXPECT_FALSE(chasing(m()));
    tankAt({0, 0, 30});  // far beyond its range, and still behind the wall
    f.named("M").sendMessage("wakeUp");
    f.step();
    EXPECT_TRUE(m().isAngry);
    EXPECT_TRUE(chasing(m()));
    f.run(2);
    EXPECT_TRUE(chasing(m()));
    // The set-up clears the anger, and with the tank out of range behind the wall nothing else
    // keeps the chase going.
    f.named("M").sendMessage(kRepeatSetUpMessage);
    EXPECT_FALSE(m().isAngry);
    f.step();
    EXPECT_FALSE(chasing(m()));
}

TEST_F(MummyTest, AMarcherHeadsTowardsDecreasingZ) {
    open(-10, 10, R"("Order": 3, "distAtack": 4)");
    tankAt({25, 0, -25});  // ahead of it, out of its range
    float z0 = f.named("M").position().z;
    f.run(2);
    EXPECT_LT(f.named("M").position().z, z0 - 2.0f);
    EXPECT_NEAR(f.named("M").position().x, -10.0f, 0.1f);
    EXPECT_EQ(m().moveSpeed, m().agent->speed);
}

TEST_F(MummyTest, APatrolWalksItsPointsInListOrderAndWraps) {
    open(
        -10, -10, R"("Order": 2, "patrolPoint": ["P0", "P1", "P2"])",
        R"({"name": "P0", "position": [-14, -1, -10]}, {"name": "P1", "position": [-14, -1, -14]}, {"name": "P2", "position": [-10, -1, -14]})");
    // Starts with the present target and then records changes only, so the wrap shows as a 0
    // following a 2.
    std::vector<int> visited{m().destPoint};
    // The legs are 4, 4, 4 and about 5.7 units long, so at speed 1 the fourth arrival comes after
    // about 17.7 s, within the twenty seconds these frames make at 60 a second.
    for (int i = 0; i < 60 * 20; ++i) {
        f.step();
        if (m().destPoint != visited.back()) visited.push_back(m().destPoint);
    }
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(m().agent->speed, 1.0f) << "a patrol walks at 1";
    EXPECT_EQ(m().moveSpeed, 1.0f);
}

TEST_F(MummyTest, APatrolWithoutPointsStandsGuard) {
    open(0, 0, R"("Order": 2)");
    f.run(1);
    EXPECT_TRUE(f.log().contains("mummy 'M': Patrol without patrol points; it stands guard where it is"));
    EXPECT_EQ(m().moveSpeed, 0.0f);
    EXPECT_TRUE(m().agent->isStopped);
    tankAt({0, 0, -6});
    f.step();
    EXPECT_TRUE(chasing(m())) << "it still chases what it sees";
}

TEST_F(MummyTest, EveryWayPointMeetsItsConstraints) {
    open(
        -12, -12, R"("Order": 1, "freeHuntRadius": 8)",
        R"({"name": "Block", "position": [-14, -0.5, -16], "scale": [3, 2, 3], "components": [{"type": "BoxCollider"}]})");
    Physics& physics = *f.engine().service<Physics>();
    SceneObject& self = f.named("M");
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        f.engine().random().seed(seed);
        // Moves the start with the seed, over x from -12 to -8 and z from -12 to -6, so the draws
        // are tried at different distances from the block.
        self.setPosition({-12.0f + static_cast<float>(seed % 5), -0.5f, -12.0f + static_cast<float>(seed % 7)});
        Vec3 from = self.position();
        m().createWayPoints();
        ASSERT_EQ(m().wayPoints.size(), 4u);
        for (Vec3 p : m().wayPoints) {
            EXPECT_EQ(p.y, 1.0f);
            // The length includes the rise of 1.5 from the mummy at y -0.5 to the point at y 1, so
            // a point may lie as near as about 2.6 units across the ground.
            EXPECT_GT(glm::length(p - from), 3.0f);
            EXPECT_LE(std::abs(p.x - from.x), 8.0f);
            EXPECT_LE(std::abs(p.z - from.z), 8.0f);
            // A radius of 1.5 around height 1 reaches down to -0.5, which stays above the arena's
            // own ground, so any hit is an obstacle.
            EXPECT_TRUE(physics.overlapSphere(p, 1.5f, Physics::kAllLayers).empty());
            // The line to the point must be free too. It climbs by a fixed 0.5 instead of the full
            // 1.5, which keeps it low enough to meet obstacles, and the ray stops at its end so
            // that colliders farther on do not count.
            Vec3 line(p.x - from.x, 0.5f, p.z - from.z);
            EXPECT_FALSE(physics.raycast({from, normalized(line)}, glm::length(line)));
        }
    }
    for (auto& line : f.log().lines()) EXPECT_EQ(line.text.find("no way point"), std::string::npos) << line.text;
}

TEST_F(MummyTest, ACrampedSpotEndsByTheBoundOfDraws) {
    // With a radius of 1.5 the farthest draw is 1.5 along x, 1.5 along z and 1.5 up, about 2.6 in
    // all, so none gets beyond 3. The floor and the slab both have their top at -0.3, inside the
    // sphere that reaches down to -0.5, so every point over them touches something; only the
    // walkable one is forgiven.
    struct Case {
        const char* name;
        const char* fields;
        const char* extra;
        bool standsStill;  // no candidate far enough and clear of all but the floor: it waits where it stands
    } cases[] = {
        {"radius too small for 3 units", R"("Order": 1, "freeHuntRadius": 1.5)", "", true},
        {"walkable ground within 1.5 of the way-point height", R"("Order": 1)",
         R"({"name": "Floor", "position": [0, -0.8, 0], "scale": [60, 1, 60], "components": [{"type": "BoxCollider", "walkable": true}]})",
         false},
        // The fallback keeps clear of everything but the floor: never a point by a wall.
        {"a solid slab within 1.5 of the way-point height", R"("Order": 1)",
         R"({"name": "Slab", "position": [0, -0.8, 0], "scale": [60, 1, 60], "components": [{"type": "BoxCollider"}]})",
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log may still hold warnings from earlier cases, so the tally starts at minus their
        // number: with one old line it starts at -1, finds two after open, and ends at 1.
        int warnings =
            -static_cast<int>(std::count_if(f.log().lines().begin(), f.log().lines().end(), [](const LogLine& l) {
                return l.text.starts_with("mummy 'M': no way point clear of colliders");
            }));
        open(0, -10, c.fields, c.extra);
        // The first frame has already run inside open, so the starting place is taken from
        // origPosition and not from where the mummy is now.
        Vec3 from = m().origPosition;
        for (auto& line : f.log().lines())
            if (line.text.starts_with("mummy 'M': no way point clear of colliders")) ++warnings;
        EXPECT_EQ(warnings, 1);
        for (Vec3 p : m().wayPoints) {
            if (c.standsStill) {
                EXPECT_NEAR(glm::length(p - from), 0.0f, 1e-4f);
            } else {
                EXPECT_GT(glm::length(p - from), 3.0f);
                EXPECT_EQ(p.y, 1.0f);
            }
        }
        f.run(1);  // and the game goes on
        EXPECT_FALSE(m().died);
        f.restart();
    }
}

TEST_F(MummyTest, ARoamerWalksItsFourWayPointsInTurn) {
    open(-12, -12, R"("Order": 1, "freeHuntRadius": 6)");
    std::vector<int> visited{m().destPoint};
    for (int i = 0; i < 60 * 40 && visited.size() < 6; ++i) {
        f.step();
        if (m().destPoint != visited.back()) visited.push_back(m().destPoint);
    }
    ASSERT_GE(visited.size(), 6u);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(m().agent->speed, 1.0f);
}

TEST_F(MummyTest, StrikesLandAtMostEveryTwoSecondsAndExactlyTwoUnitsIsOutOfReach) {
    open(0, 0, R"("Order": 0, "distAtack": 1)");  // it will not walk up to the tank by itself
    tankAt({0, 0, 2});
    f.step();
    EXPECT_TRUE(strikes().empty());
    tankAt({0, 0, 1.5f});
    // Strikes fall at about 0, 2 and 4 s after the tank comes within reach; a fourth would need
    // about 6 s, so 5.1 s must give exactly three.
    f.run(5.1f);
    ASSERT_EQ(strikes().size(), 3u);
    EXPECT_NEAR(strikes()[1] - strikes()[0], 2.0, 0.02);
    EXPECT_NEAR(strikes()[2] - strikes()[1], 2.0, 0.02);
}

TEST_F(MummyTest, ASceneWithoutTheTankIsReportedAndTheMummyStandsStill) {
    // The arena text includes a tank, so this test brings a scene of its own with only ground and
    // a roaming mummy.
    std::string noTank = R"({"navigation": {}, "objects": [
      {"name": "Ground", "position": [0, -1.5, 0], "scale": [30, 1, 30], "components": [{"type": "BoxCollider", "center": [0, -0.3, 0], "walkable": true}]},
      {"prefab": "mummy", "name": "Lonely", "position": [0, -0.5, 0], "components": [{"type": "mummy", "Order": 1}]}]})";
    f.load(noTank);
    f.run(1);
    EXPECT_TRUE(f.log().contains("mummy 'Lonely': no object tagged \"Player\" in scene 'Test'; it stands still"));
    EXPECT_NEAR(glm::length(f.object("Lonely").position() - Vec3(0, -0.5f, 0)), 0, 0.05f);
}

TEST_F(MummyTest, ItsModelWalksWhenItMovesAndStrikesWhenItStrikes) {
    open(0, 0, R"("Order": 0)");
    auto& anim = *f.named("M").get<AnimationController>();
    EXPECT_EQ(anim.currentState(), "Idle");
    tankAt({0, 0, -8});
    f.run(0.5f);
    EXPECT_EQ(anim.currentState(), "Walk");
    EXPECT_GT(anim.getFloat("moveSpeed"), 1.0f);
    bool struckInModel = false;
    for (int i = 0; i < 60 * 4 && !struckInModel; ++i) {
        f.step();
        // The strike may first show as the state being blended to, so both the current and the
        // next state are looked at in every frame.
        struckInModel = anim.currentState() == "Strike" || anim.nextState() == "Strike";
    }
    EXPECT_FALSE(strikes().empty());
    EXPECT_TRUE(struckInModel);
}

}  // namespace
}  // namespace ta::test
