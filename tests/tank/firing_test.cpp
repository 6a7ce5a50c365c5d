/*
 * Checks when a shot launches a rocket, its speed and starting point, and how long it lasts. Most
 * tests set the aim and start the firing sequence directly, which launches within the call, so
 * rockets() can be read without stepping a frame. The last test goes through a real drag and
 * release instead. Rockets last three seconds of game time, and the waits between checks are
 * chosen around that.
 */
#include "level_flow/progress_keys.h"
#include "platform/physics/rigid_body.h"
#include "tank_test_support.h"

namespace ta::test {
namespace {

class TankFiring : public TankTest {
protected:
    /// Rockets launched and not yet removed.
    std::vector<SceneObject*> rockets() {
        std::vector<SceneObject*> out;
        SceneObject* template_ = f.scene().find("rocket");
        // The scene's own "rocket" shares its name with the launched ones, so it is told apart by
        // address. Rockets already marked for removal can still be listed and are skipped.
        for (SceneObject* o : f.scene().objects())
            if (o->name() == "rocket" && o != template_ && !o->removalPending()) out.push_back(o);
        return out;
    }
    /// Fires along +x with an aim of `length`, as a release does.
    void fire(float length) {
        // Set afresh for every shot, because a launch leaves only the unit vector in this field.
        tank().directionFire = Vec3(length, 0, 0);
        tank().startSequence("tankFire");
    }
};

TEST_F(TankFiring, TheDragLengthDecidesWhetherARocketLeavesAndHowFast) {
    struct Case {
        float length;
        bool fires;
        float speed;
    };
    // The aim must be longer than 2, and speed is three times the length, capped at 5: 2.01 gives
    // 6.03, while 5 and 8 both give 15.
    for (Case c : {Case{2.0f, false, 0}, Case{2.01f, true, 6.03f}, Case{5, true, 15}, Case{8, true, 15}}) {
        SCOPED_TRACE(c.length);
        f.run(2);  // the turret is back at rest
        int voices = audio().voiceCount();
        fire(c.length);
        auto launched = rockets();
        if (!c.fires) {
            EXPECT_TRUE(launched.empty());
            EXPECT_EQ(audio().voiceCount(), voices);
            EXPECT_EQ(turret().localPosition(), tank().origTurretPosition);
            continue;
        }
        ASSERT_EQ(launched.size(), 1u);
        Vec3 v = launched[0]->get<RigidBody>()->velocity();
        EXPECT_NEAR(glm::length(v), c.speed, 1e-3f);
        EXPECT_NEAR(v.x / glm::length(v), 1, 1e-5f);
        EXPECT_NEAR(glm::length(tank().directionFire), 1, 1e-5f) << "the field keeps the unit vector";
        EXPECT_TRUE(f.log().contains("koefFiring=3"));
        EXPECT_FLOAT_EQ(audio().volume, 0.5f);
        EXPECT_EQ(audio().voiceCount(), voices + 1);
        EXPECT_EQ(turret().localPosition(), tank().origTurretPosition - Vec3(0, 1, 0));
        // Just over the three-second life, so the next case starts with no rockets.
        f.run(3.1f);
        EXPECT_TRUE(rockets().empty());
    }
}

TEST_F(TankFiring, TheFiringLevelRaisesTheLaunchPointButNotTheSpeed) {
    struct Case {
        int level;
        float height;  // above the launch point
    };
    for (Case c : {Case{1, 0.5f}, Case{10, 1.4f}}) {
        f.engine().prefs().setInt(progress::kLevelFiring, c.level);
        // The tank takes up the stored level through this call, so it must follow the write and
        // come before the shot.
        tank().updateSkills();
        fire(4);
        auto launched = rockets();
        ASSERT_EQ(launched.size(), 1u);
        Vec3 tankAt = tankObject().position();
        EXPECT_NEAR(launched[0]->position().y - tankAt.y, c.height, 1e-4f);
        // Ahead of the tank along the turret's heading (+z at rest), whatever the aim.
        EXPECT_NEAR(launched[0]->position().z - tankAt.z, 0.9f + 1.2f, 1e-4f);
        // An aim of 4 gives 3 * 4 = 12 at both levels.
        EXPECT_NEAR(glm::length(launched[0]->get<RigidBody>()->velocity()), 12, 1e-3f);
        // Removed by hand, or it would still be flying and the next case would count two.
        f.scene().destroy(*launched[0]);
        f.step();
    }
}

TEST_F(TankFiring, EveryShotKeepsItsOwnRemovalTimer) {
    fire(4);
    Ref<SceneObject> first = rockets().at(0);
    f.run(1);
    fire(4);
    Ref<SceneObject> second = rockets().at(1);
    f.run(0.5f);
    fire(1);  // too short to fire; it leaves the other shots alone
    EXPECT_EQ(tank().runningSequences("tankFire"), 2);
    // The shots left at 0 s and 1 s, and the clock now reads 3.05 s: the first has passed its
    // three seconds, the second is due at 4 s.
    f.run(1.55f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    f.run(1);
    EXPECT_FALSE(second);
}

TEST_F(TankFiring, AFrozenGameKeepsItsRocketsPastThreeSeconds) {
    fire(4);
    Ref<SceneObject> rocket = rockets().at(0);
    // Frames still run for five seconds, but the removal timer counts scaled time and stands
    // still.
    f.engine().time().setTimeScale(0);
    f.run(5);
    EXPECT_TRUE(rocket);
    f.engine().time().setTimeScale(1);
    f.run(3.1f);
    EXPECT_FALSE(rocket);
}

TEST_F(TankFiring, ReleasingADragFromTheTankLaunchesARocketAwayFromTheFinger) {
    aimBy(-4, 0);
    release();
    auto launched = rockets();
    ASSERT_EQ(launched.size(), 1u);
    Vec3 v = launched[0]->get<RigidBody>()->velocity();
    // The tolerance is wider than for a direct shot, since this aim comes from pointer positions.
    EXPECT_NEAR(glm::length(v), 12, 0.05f);
    EXPECT_GT(v.x / glm::length(v), 0.999f);
    EXPECT_FALSE(tank().meObj);
}

}  // namespace
}  // namespace ta::test
