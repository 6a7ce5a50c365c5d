/*
 * Puts one chasing enemy on the flat arena with the tank at a chosen spot and checks when it
 * moves, where it heads and when it hurts. Each test loads a scene through loadChaser, lets frames
 * pass, then reads the enemy's fields, its agent and the hit times kept by the tank's HitLog. The
 * looping tests load a new scene in every round, so they fetch the chaser again after each load.
 */
#include "enemies/enemy1.h"
#include "enemies/enemy2fw.h"
#include "enemy_test_support.h"
#include "level_flow/victory_counter.h"

namespace ta::test {
namespace {

// The type is spliced into the JSON as it is, so it must be a registered component name. The
// respawnObj beside it makes the chaser breakable, which the last test relies on.
std::string chaser(const std::string& type, Vec3 at, int distAtack) {
    auto num = [](float v) { return std::to_string(v); };
    return R"({"name": "Chaser", "position": [)" + num(at.x) + "," + num(at.y) + "," + num(at.z) + R"(],
      "components": [{"type": "NavAgent", "speed": 3}, {"type": "CapsuleCollider", "center": [0, 1, 0]},
                     {"type": ")" +
           type + R"(", "distAtack": )" + std::to_string(distAtack) + R"(},
                     {"type": "respawnObj"}]})";
}

class Chaser : public EnemyTest {
protected:
    void loadChaser(const std::string& type, Vec3 tankAt, Vec3 chaserAt, int distAtack) {
        f.load(enemyArena(tankAt, chaser(type, chaserAt, distAtack)));
    }
    SceneObject& body() { return f.object("Chaser"); }
};

TEST_F(Chaser, Enemy1PursuesOnlyWithinItsRange) {
    struct Case {
        float distance;
        bool pursues;
    };
    // With a range of 12, a tank at exactly 12 is still out of range; 8 is well inside.
    for (Case c : {Case{13, false}, Case{12, false}, Case{8, true}}) {
        SCOPED_TRACE(c.distance);
        loadChaser("enemy1", {0, 0, 0}, {c.distance, 0, 0}, 12);
        f.run(1);
        enemy1& e = *body().get<enemy1>();
        EXPECT_EQ(e.moveSpeed, c.pursues ? 3.0f : 0.0f);
        EXPECT_EQ(e.agent->isStopped, !c.pursues);
        // At speed 3 a pursuer that starts at 8 is well below 7 after one second, while an idle
        // one keeps its distance.
        EXPECT_EQ(body().position().x < c.distance - 1, c.pursues);
    }
}

TEST_F(Chaser, Enemy1HitsInEveryFrameNearerThanTwoAndAHalfAndHoldsStill) {
    loadChaser("enemy1", {0, 0, 0}, {2.5f, 0, 0}, 12);
    f.step();
    EXPECT_TRUE(tankLog().hits.empty());  // exactly 2.5 is no hit
    f.run(1.5f);
    ASSERT_FALSE(tankLog().hits.empty());
    size_t before = tankLog().hits.size();
    Vec3 at = body().position();
    f.step(10);
    // Ten frames add ten hits: there is no pause between blows.
    EXPECT_EQ(tankLog().hits.size(), before + 10);
    EXPECT_TRUE(body().get<enemy1>()->agent->isStopped);
    EXPECT_LT(glm::distance(body().position(), at), 0.3f);
}

TEST_F(Chaser, Enemy2fwMarchesTowardsDecreasingZUntilTheTankIsNearOrNotAhead) {
    struct Case {
        const char* what;
        Vec3 tank;
        bool chases;
    };
    // The chaser starts at (0, 0, 10) with an engage range of 4, so it gives up beyond 16.
    for (Case c : {Case{"ahead and far", {10, 0, -10}, false}, Case{"behind, within 16", {12, 0, 12}, true},
                   Case{"behind, beyond 16", {0, 0, 27}, false}, Case{"near", {3, 0, 8}, true}}) {
        // Seen from (0, 0, 10) the four tanks are about 22.4, 12.2, 17 and 3.6 units away, so the
        // second passes by the limit of 16 and the last by the range of 4.
        SCOPED_TRACE(c.what);
        loadChaser("enemy2fw", c.tank, {0, 0, 10}, 4);
        f.run(0.5f);
        enemy2fw& e = *body().get<enemy2fw>();
        EXPECT_EQ(e.walkForward, !c.chases);
        EXPECT_EQ(e.moveSpeed, 2.0f);
        Vec3 heading = e.agent->destination() - body().position();
        if (c.chases) {
            EXPECT_NEAR(glm::distance(e.agent->destination(), c.tank), 0, 0.6f);
        } else {
            EXPECT_NEAR(heading.x, 0, 0.2f);
            EXPECT_LT(heading.z, -1.0f);
            EXPECT_LT(body().position().z, 10.0f);
        }
    }
}

TEST_F(Chaser, Enemy2fwHurtsTheTankOnContactOnlyWhileArmed) {
    for (bool armed : {true, false}) {
        SCOPED_TRACE(armed);
        loadChaser("enemy2fw", {0, 0, 0}, {0, 0, 6}, 4);
        f.step();
        if (!armed) body().sendMessage("setDanger", false);
        // At 2 units a second, four seconds cover 8 units, more than the 6 to the tank, which lies
        // straight on the marching line.
        f.run(4);
        EXPECT_EQ(tankLog().hits.empty(), !armed);
    }
}

TEST_F(Chaser, AChaserThatBreaksIsDisarmedAndRearmedThreeSecondsAfterItsReturn) {
    // The tank is 30 units away, so neither contact nor pursuit disturbs the timing.
    loadChaser("enemy2fw", {0, 0, -20}, {0, 0, 10}, 4);
    f.step();
    body().sendMessage("doDamage", 100);
    EXPECT_FALSE(body().get<enemy2fw>()->_danger);
    EXPECT_TRUE(f.log().contains("setDanger=False"));
    f.run(5.5f + 1.0f);  // hidden 0.5 s, away 5 s, then about a second of growing
    EXPECT_FALSE(body().get<enemy2fw>()->_danger);
    // This makes 9.5 s since the break: about 6.5 s until it is fully grown, then the three
    // seconds before it is armed again.
    f.run(3.0f);
    EXPECT_TRUE(body().get<enemy2fw>()->_danger);
    EXPECT_TRUE(f.log().contains("setDanger=True"));
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 10);  // chasers never report deaths
}

}  // namespace
}  // namespace ta::test
