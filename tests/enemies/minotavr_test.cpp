/*
 * Drives the shipped Minotavr through its states and checks its animator parameters, scale and
 * position, and the blows that reach the tank. State holds what it is doing, and Anim() passes a
 * change on to the animator, with lastState remembering what was shown. Some tests let frames run
 * and watch the enemy act by itself; others set State and call Anim() with no frame between, so
 * that its own decisions cannot interfere. The tank's distance decides which behaviour a test
 * gets: 20 units or more leaves it undisturbed, 8 is in sight and 2.5 is within reach of a blow.
 */
#include "enemies/minotavr.h"

#include "enemy_test_support.h"
#include "level_flow/victory_counter.h"
#include "platform/physics/physics.h"

namespace ta::test {
namespace {

// A parameter left out of this table would escape the checks that exactly one is on.
constexpr const char* kParameters[] = {"defy",      "idle",       "dizzy",     "walk",      "run",       "jump",  "die",
                                       "jump_left", "jump_right", "attack_01", "attack_03", "attack_02", "damage"};

class MinotavrTest : public EnemyTest {
protected:
    /// The shipped Minotavr at (0, 0, 0) with `fields` for its component, the tank at `tank`.
    void loadMinotavr(Vec3 tank, const std::string& fields = "", const std::string& extra = "") {
        // The fields land inside the component and the extra objects behind the prefab's entry, so
        // each must begin with a comma when it is not empty.
        f.load(enemyArena(tank, R"({"prefab": "minotavr", "name": "Bull", "components": [{"type": "Minotavr")" +
                                    fields + "}]}" + extra));
        f.step();
    }
    Minotavr& bull() { return *f.object("Bull").get<Minotavr>(); }
    AnimationController& animator() { return *bull().myAnimator; }
    // The names come back in the order of the table, not in the order they were switched on.
    std::vector<std::string> parametersOn() {
        std::vector<std::string> on;
        for (const char* p : kParameters)
            if (animator().getBool(p)) on.push_back(p);
        return on;
    }
};

TEST_F(MinotavrTest, AnUndergroundMinotavrRisesOnSightOnAHitAndOnABlast) {
    struct Case {
        const char* what;
        Vec3 tank;
        const char* message;
        bool rises;
    };
    for (Case c : {Case{"in sight", {0, 0, -8}, nullptr, true}, Case{"out of sight", {0, 0, -20}, nullptr, false},
                   Case{"hit", {0, 0, -20}, "doDamage", true}, Case{"blast", {0, 0, -20}, "wakeUp", true}}) {
        SCOPED_TRACE(c.what);
        // All rounds share one fixture, so the count is compared before and after; a line from an
        // earlier round could otherwise pass for this one's.
        int bornBefore = f.log().count("born");
        loadMinotavr(c.tank, R"(, "isUnderground": true)");
        EXPECT_EQ(f.object("Bull").localScale(), Vec3(0));
        if (c.message) {
            if (std::string(c.message) == "doDamage")
                f.object("Bull").sendMessage("doDamage", 10);
            else
                f.object("Bull").sendMessage("wakeUp");
        }
        // 0.3 s catches the rise half-way, and another 0.3 s sees it finished, at full scale and
        // in the jump.
        f.run(0.3f);
        EXPECT_EQ(bull().State == Minotavr::AnimState::born, c.rises);
        if (c.rises) {
            float half = f.object("Bull").localScale().y;
            EXPECT_GT(half, 0.5f);  // growing from nothing
            f.run(0.3f);
            EXPECT_FALSE(bull().isUnderground);
            EXPECT_EQ(bull().State, Minotavr::AnimState::jump);
            EXPECT_EQ(f.object("Bull").localScale(), Vec3(1));
            EXPECT_GT(f.log().count("born"), bornBefore);
        } else {
            EXPECT_TRUE(bull().isUnderground);
            EXPECT_EQ(f.object("Bull").localScale(), Vec3(0));
        }
    }
}

TEST_F(MinotavrTest, ItStrikesAboutOneAndSixTenthsSecondsApartAndAHitInTheWindUpCancelsTheBlow) {
    loadMinotavr({0, 0, -2.5f});
    f.run(5.0f);
    const auto& hits = tankLog().hits;
    // Three hits give at least two gaps to measure; the tolerance is one and a half frames at 60 a
    // second.
    ASSERT_GE(hits.size(), 3u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.6, 1.5 / 60) << i;
    EXPECT_TRUE(f.log().contains("State=idle"));

    // A flinch during the next wind-up: the blow never lands.
    size_t landed = hits.size();
    // The count was copied because hits refers to the live list. The wait stops at the first frame
    // in the attack state, and the limit of 200 frames ends it if no attack comes.
    for (int i = 0; i < 200 && bull().State != Minotavr::AnimState::attack; ++i) f.step();
    ASSERT_EQ(bull().State, Minotavr::AnimState::attack);
    f.run(0.3f);
    f.object("Bull").sendMessage("doDamage", 10);
    EXPECT_EQ(bull().State, Minotavr::AnimState::damaged);
    EXPECT_TRUE(f.log().contains("Bull  health=80"));
    f.run(0.35f);
    EXPECT_EQ(tankLog().hits.size(), landed);
}

TEST_F(MinotavrTest, ItDiesOnceCountsOnceSinksIntoTheGroundAndIsRemovedSixSecondsLater) {
    loadMinotavr({0, 0, -20}, R"(, "isCouterableEnemy": true)");
    Ref<SceneObject> body = &f.object("Bull");
    // The second hit finds it already dying and must neither restart the death nor count again: 10
    // goes to 9 once.
    body->sendMessage("doDamage", 100);
    body->sendMessage("doDamage", 100);
    EXPECT_EQ(bull().State, Minotavr::AnimState::death);
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 9);
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"die"});
    EXPECT_TRUE(f.object("Fire").activeSelf());
    float standing = body->position().y;
    // The sinking begins at about three seconds, so at 2.9 s the body is still at its standing
    // height.
    f.run(2.9f);
    EXPECT_NEAR(body->position().y, standing, 1e-3f);
    // Now 4.5 s after death: 1.5 s of sinking at 0.6 a second makes 0.9 units.
    f.run(1.6f);
    EXPECT_NEAR(body->position().y, standing - 0.6f * 1.5f, 0.1f);  // sinking at a steady pace
    // At 5.95 s it has sunk for nearly three seconds, close to 1.8 units; the last 0.1 s passes
    // the removal at six.
    f.run(1.45f);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->position().y, standing - 1.8f, 0.1f);  // lying, it is well out of sight
    f.run(0.1f);
    EXPECT_FALSE(body);
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 9);
}

TEST_F(MinotavrTest, ExactlyOneAnimationShowsAfterEverySwitchAndTheAttacksAreTheFirstTwoByHalves) {
    loadMinotavr({0, 0, -20});
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"idle"});
    using S = Minotavr::AnimState;
    int first = 0, second = 0;
    for (int i = 0; i < 400; ++i) {
        // Every state differs from the one before it, and idle at the end differs from move at the
        // start of the next round, so each Anim() call is a real switch.
        for (S s : {S::move, S::attack, S::damaged, S::down, S::jump, S::idle}) {
            bull().State = s;
            bull().Anim();
            ASSERT_EQ(parametersOn().size(), 1u);
            // Whatever is not attack_01 counts as the second attack, so attack_03 is ruled out
            // separately below.
            if (s == S::attack) (animator().getBool("attack_01") ? first : second)++;
            EXPECT_FALSE(animator().getBool("attack_03"));
        }
    }
    // 400 even draws give 200 with a standard deviation of 10, so 40 allows four deviations either
    // way.
    EXPECT_NEAR(first, 200, 40);
    EXPECT_NEAR(second, 200, 40);

    // A second call without a change of state, and the rise, change nothing.
    bull().Anim();
    // The rise has no parameter of its own, so idle from the last switch stays on.
    bull().State = S::born;
    bull().Anim();
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"idle"});
}

TEST_F(MinotavrTest, DefyOutlastsTheWalkThatFollowsIt) {
    loadMinotavr({0, 0, -20});
    bull().State = Minotavr::AnimState::idle;
    // A press acts only while State and lastState differ, so the test sets them apart first.
    bull().lastState = Minotavr::AnimState::jump;
    f.object("Bull").sendMessage("Pressed_defy");
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"defy"});
    // The press records move as already shown. When State then becomes move, Anim() sees no change
    // and leaves defy on instead of switching to the walk.
    EXPECT_EQ(bull().lastState, Minotavr::AnimState::move);
    bull().State = Minotavr::AnimState::move;
    bull().Anim();
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"defy"});
    // With the state already shown, a press changes nothing.
    f.object("Bull").sendMessage("Pressed_jump_left");
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"defy"});
}

TEST_F(MinotavrTest, TheRiseEndsInADefiantRoarCalledByTheJumpClipThatGivesWayToTheWalk) {
    loadMinotavr({0, 0, -8}, R"(, "isUnderground": true)");
    bool roared = false;
    for (int frame = 0; frame < 150; ++frame) {
        f.step();
        // The roar is over at some point, so it is looked for in every frame rather than at the
        // end.
        roared = roared || animator().currentState() == "defy";
    }
    EXPECT_FALSE(bull().isUnderground);
    EXPECT_EQ(parametersOn(), std::vector<std::string>{"defy"});
    EXPECT_TRUE(roared);
    // It chases the tank, which keeps 8 units ahead of it: once the roar is over it walks, and
    // does not roar again.
    auto flee = [&] {
        // Moved before every step, the tank stays in sight but out of reach, so the chase neither
        // ends nor turns into an attack.
        tank().setPosition(f.object("Bull").position() + Vec3(0, 0, -8));
        f.step();
    };
    for (int frame = 0; frame < 90; ++frame) flee();
    EXPECT_EQ(bull().State, Minotavr::AnimState::move);
    for (int frame = 0; frame < 120; ++frame) {
        flee();
        // The playing clip is read, not the parameters, since defy can stay on while the state is
        // already move.
        EXPECT_EQ(animator().currentState(), "walk");
    }
}

TEST_F(MinotavrTest, RoamersPickWayPointsInPlainViewAndAnEmptyPatrolStandsStill) {
    loadMinotavr(
        {0, 0, -25}, R"(, "Order": 1)",
        R"(,{"name": "Rock", "position": [6, 1, 0], "components": [{"type": "BoxCollider", "size": [3, 3, 3]}]})");
    for (Vec3 p : bull().wayPoints) {
        EXPECT_EQ(p.y, 1.0f);
        // The distance includes the point's height of 1, so on the ground it may be slightly under
        // 3.
        EXPECT_GT(glm::length(p - Vec3(0, 0, 0)), 3.0f);
        EXPECT_LE(std::abs(p.x), 20.0f);
        EXPECT_LE(std::abs(p.z), 20.0f);
        // In plain view of the start: never behind the rock.
        Vec3 view{p.x, 0.5f, p.z};
        // The ray runs from the start to half a unit above the ground at the way point and no
        // farther, so a rock beyond the point does not count. The rock fills x from 4.5 to 7.5 and
        // z from -1.5 to 1.5, and is tall enough to block it.
        EXPECT_FALSE(f.engine().service<Physics>()->raycast({Vec3(0), glm::normalize(view)}, glm::length(view)));
    }
    f.run(2);
    EXPECT_EQ(bull().State, Minotavr::AnimState::move);

    // Order 2 is given no way points here, so it must stay idle where it stands with destPoint
    // still 0.
    loadMinotavr({0, 0, -25}, R"(, "Order": 2)");
    f.run(2);
    EXPECT_EQ(bull().State, Minotavr::AnimState::idle);
    EXPECT_LT(glm::length(f.object("Bull").position() - Vec3(0, 0, 0)), 0.1f);
    EXPECT_EQ(bull().destPoint, 0);
}

}  // namespace
}  // namespace ta::test
