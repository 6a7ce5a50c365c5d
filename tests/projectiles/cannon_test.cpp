#include "projectiles/cannon.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/audio/audio_source.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

// A cannon at the origin whose tower stands 1 unit up, with a range of 10 and an interval of 2 s;
// its rocket flies at 5 units per second and deals no damage. The tank's place is the test's.
std::string cannonScene(Vec3 tank) {
    auto num = [](float v) { return std::to_string(v); };
    return R"({"objects": [
      {"name": "Tank", "tag": "Player", "position": [)" +
           num(tank.x) + "," + num(tank.y) + "," + num(tank.z) + R"(]},
      {"name": "SlowRocket", "position": [0, -40, 0],
       "components": [{"type": "RigidBody", "useGravity": true}, {"type": "SphereCollider", "radius": 0.2, "isTrigger": true},
                      {"type": "RocketSlow", "speed": 5}]},
      {"name": "Cannon", "components": [
         {"type": "AudioSource"},
         {"type": "cannon", "tower": "Tower", "fireInterval": 2, "minDistance": 10, "bodyRocketModel": "SlowRocket"}],
       "children": [{"name": "Tower", "position": [0, 1, 0]}]}
    ]})";
}

class Cannon : public ::testing::Test {
protected:
    cannon& gun() { return *f.object("Cannon").get<cannon>(); }
    SceneObject& tower() { return f.object("Tower"); }
    /// Runs `seconds` and writes down the game time of every new rocket.
    std::vector<double> shotsWithin(float seconds) {
        std::vector<double> shots;
        RigidBody* last = gun().cloneRocket.get();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            f.step();
            if (gun().cloneRocket.get() != last && gun().cloneRocket) shots.push_back(f.engine().time().time());
            last = gun().cloneRocket.get();
        }
        return shots;
    }
    GameFixture f;
};

TEST_F(Cannon, ItFiresAtATankInRangeEveryIntervalAlongTheLineItFaces) {
    f.load(cannonScene({6, 1, 0}));
    f.step();
    double started = f.engine().time().time();
    std::vector<double> shots = shotsWithin(6.1f);
    ASSERT_EQ(shots.size(), 3u);
    // The first shot no sooner than one interval after the cannon started, then one per interval,
    // each in the first frame past it.
    double previous = started;
    for (double shot : shots) {
        EXPECT_GT(shot, previous + 2.0);
        EXPECT_LE(shot, previous + 2.0 + 1.5 / 60);
        previous = shot;
    }
    EXPECT_NEAR(angleBetween(tower().rotation(), lookRotation({1, 0, 0})), 0, 0.5f);
    EXPECT_TRUE(f.log().contains("Cannon"));

    // A rocket leaves 1.5 units ahead of the tower, flies straight along +x without gravity and
    // is gone after 0.9 × 2 s, having covered 9 units.
    Ref<RigidBody> rocket = gun().cloneRocket;
    for (int i = 0; i < 200 && rocket == gun().cloneRocket; ++i) f.step();
    rocket = gun().cloneRocket;
    ASSERT_TRUE(rocket);
    Vec3 start = rocket->object().position();
    EXPECT_NEAR(glm::distance(start, Vec3(1.5f, 1, 0)), 0, 1e-3f);
    f.run(1.7f);
    ASSERT_TRUE(rocket);
    Vec3 late = rocket->object().position();
    EXPECT_NEAR(late.y, 1, 1e-3f);
    EXPECT_NEAR(late.z, 0, 1e-3f);
    EXPECT_GT(late.x, start.x + 8.0f);
    f.run(0.2f);
    EXPECT_FALSE(rocket);
}

TEST_F(Cannon, ItNeitherTurnsNorFiresAtATankAtItsRangeOrBeyondOrWhileFrozen) {
    struct Case {
        const char* what;
        Vec3 tank;
        bool frozen;
    };
    for (Case c : {Case{"at the range", {10, 1, 0}, false}, Case{"beyond", {0, 1, -15}, false},
                   Case{"frozen", {6, 1, 0}, true}}) {
        SCOPED_TRACE(c.what);
        f.load(cannonScene(c.tank));
        f.engine().time().setTimeScale(c.frozen ? 0 : 1);
        Quat before = tower().rotation();
        EXPECT_TRUE(shotsWithin(5).empty());
        if (!c.frozen) {
            EXPECT_NEAR(angleBetween(tower().rotation(), before), 0, 1e-3f);
        }
        f.engine().time().setTimeScale(1);
    }
}

TEST_F(Cannon, ATankBackInRangeAfterAPauseIsFiredAtInTheNextFrame) {
    f.load(cannonScene({6, 1, 0}));
    ASSERT_EQ(shotsWithin(2.1f).size(), 1u);
    f.object("Tank").setPosition({30, 1, 0});
    f.run(3);
    EXPECT_TRUE(gun().isFiring);  // nothing changes out of range
    f.object("Tank").setPosition({0, 1, 6});
    f.step();
    EXPECT_FALSE(gun().isFiring);
    std::vector<double> shots = shotsWithin(2.0f / 60);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(angleBetween(gun().cloneRocket->object().rotation(), lookRotation({0, 0, 1})), 0, 0.5f);
}

TEST_F(Cannon, TheShippedTurretRecoilsAtEveryShot) {
    f.load(R"({"objects": [
      {"name": "Tank", "tag": "Player", "position": [0, 0, -8]},
      {"prefab": "cannon", "name": "Turret"}
    ]})");
    SceneObject& gun = *f.object("Turret").child("Tower/Gun");
    auto& animator = *f.object("Turret").get<AnimationController>();
    cannon& turret = *f.object("Turret").get<cannon>();
    for (int i = 0; i < 400 && !turret.cloneRocket; ++i) f.step();
    ASSERT_TRUE(turret.cloneRocket);
    f.step(3);
    EXPECT_EQ(animator.currentState(), "recoil");
    EXPECT_LT(gun.localPosition().z, -0.2f);  // the barrel kicks back along the tower's axis
    f.run(1.0f);
    EXPECT_EQ(animator.currentState(), "ready");
    EXPECT_NEAR(gun.localPosition().z, 0, 1e-3f);
}

}  // namespace
}  // namespace ta::test
