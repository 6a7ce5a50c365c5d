#include "projectiles/rocket_script.h"

#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

/// Writes down the damage and wake-up messages its object hears, in order.
class Listener : public Component {
public:
    static void describe(Describe<Listener>& d) { d.message("doDamage", &Listener::doDamage).message("wakeUp", &Listener::wakeUp); }
    std::vector<std::string> heard;
    void doDamage(int damage) { heard.push_back("doDamage " + std::to_string(damage)); }
    void wakeUp() { heard.push_back("wakeUp"); }
};
const bool registered = (TypeRegistry::instance().add<Listener>("Listener"), true);

// A rocket falls straight onto the ground at the origin. Beside the impact stand a crate whose
// surface is 4 units from the rocket and another 6 units away; a third crate is the target of the
// rocket that strikes directly.
const char* kArena = R"({
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}, {"type": "Listener"}]},
    {"name": "Near", "position": [4.5, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "Listener"}]},
    {"name": "Far", "position": [-6.5, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "Listener"}]},
    {"name": "Target", "position": [0, 0.5, 12], "components": [{"type": "BoxCollider"}, {"type": "Listener"}]},
    {"name": "rocket", "position": [0, -30, 0], "rotation": [0, 90, 0], "scale": [0.5, 0.5, 0.5],
     "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.5},
                    {"type": "RocketScript", "objFireModel": {"prefab": "test_fire"}}]}
  ]
})";

class Rocket : public ::testing::Test {
protected:
    void SetUp() override {
        f.load(kArena);
        f.step();
    }
    /// A copy of the rocket template at `at`, flying with `velocity`.
    Ref<SceneObject> launch(Vec3 at, Vec3 velocity) {
        SceneObject& template_ = f.object("rocket");
        SceneObject& copy = f.scene().instantiate(template_, at, template_.rotation());
        copy.get<RigidBody>()->setVelocity(velocity);
        return &copy;
    }
    std::vector<std::string>& heard(const std::string& name) { return f.object(name).get<Listener>()->heard; }
    /// Runs until the rocket is gone, at most two seconds.
    void runUntilGone(const Ref<SceneObject>& rocket) {
        for (int i = 0; i < 120 && rocket; ++i) f.step();
        ASSERT_FALSE(rocket);
    }

    GameFixture f;
};

TEST_F(Rocket, ItDamagesOnlyWhatItStrikesAndWakesWhatLiesWithinFiveUnits) {
    auto rocket = launch({0, 2, 0}, {0, -8, 0});
    runUntilGone(rocket);
    EXPECT_TRUE(f.log().contains("Collision=Ground"));
    EXPECT_EQ(heard("Ground"), (std::vector<std::string>{"doDamage 100", "wakeUp"}));
    EXPECT_EQ(heard("Near"), (std::vector<std::string>{"wakeUp"}));
    EXPECT_TRUE(heard("Far").empty());
    EXPECT_TRUE(heard("Target").empty());
}

TEST_F(Rocket, AStruckEnemyHearsItsDamageBeforeItsWakeUp) {
    auto rocket = launch({0, 0.5f, 8}, {0, 0, 10});
    runUntilGone(rocket);
    EXPECT_TRUE(f.log().contains("Collision=Target"));
    EXPECT_EQ(heard("Target"), (std::vector<std::string>{"doDamage 100", "wakeUp"}));
    EXPECT_EQ(heard("Ground"), (std::vector<std::string>{"wakeUp"}));
}

TEST_F(Rocket, TheImpactLeavesAFireEffectBehindTheRocketForOneSecond) {
    auto rocket = launch({0, 2, 0}, {0, -8, 0});
    Vec3 lastPosition{0};
    Quat lastRotation = kIdentity;
    for (int i = 0; i < 120 && rocket; ++i) {
        lastPosition = rocket->position();
        lastRotation = rocket->rotation();
        f.step();
    }
    ASSERT_FALSE(rocket);
    SceneObject* fire = f.scene().find("Fire");
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->get<ParticleEffect>()->isPlaying());
    // Half a unit along the rocket's backward axis, scaled by its own scale of 0.5.
    Vec3 behind = lastRotation * Vec3(0, 0, -0.25f);
    EXPECT_NEAR(fire->position().x, lastPosition.x + behind.x, 0.2f);
    EXPECT_NEAR(fire->position().z, lastPosition.z + behind.z, 0.01f);
    EXPECT_NEAR(angleBetween(fire->rotation(), lastRotation), 0, 0.1f);

    Ref<SceneObject> effect = fire;
    f.run(0.9f);
    EXPECT_TRUE(effect);
    f.run(0.15f);
    EXPECT_FALSE(effect);
}

TEST_F(Rocket, AFrozenGameKeepsTheEffectUntilTimeRunsOutItsSecond) {
    auto rocket = launch({0, 2, 0}, {0, -8, 0});
    runUntilGone(rocket);
    Ref<SceneObject> effect = f.scene().find("Fire");
    ASSERT_TRUE(effect);
    f.run(0.5f);
    f.engine().time().setTimeScale(0);
    f.run(5);
    EXPECT_TRUE(effect);
    f.engine().time().setTimeScale(1);
    f.run(0.4f);
    EXPECT_TRUE(effect);
    f.run(0.15f);
    EXPECT_FALSE(effect);
}

TEST_F(Rocket, ARocketThatTouchesNothingFliesOn) {
    auto rocket = launch({0, 5, 0}, {0, 10, 0});
    f.run(5);
    EXPECT_TRUE(rocket);
    EXPECT_GT(rocket->position().y, 40);
}

}  // namespace
}  // namespace ta::test
