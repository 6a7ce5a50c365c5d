// Fights on the shipped levels as a player has them: nothing but the player moves the tank, and
// the enemies stop at its hull.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "enemies/mummy.h"
#include "enemies/respawn_obj.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "support/game_fixture.h"
#include "tank/player1.h"

namespace ta::test {
namespace {

constexpr float kTooClose = 1.0f;
// The tank's box collider, 1.8 wide and 2.5 long.
constexpr float kHalfWidth = 0.9f, kHalfLength = 1.25f;

/// How far a walker of `radius` at `at` reaches into the tank's box, on the ground.
float reachIntoHull(const SceneObject& tank, Vec3 at, float radius) {
    Vec3 gap = at - tank.position();
    float x = std::abs(glm::dot(gap, tank.right())), z = std::abs(glm::dot(gap, tank.forward()));
    float outX = std::max(0.0f, x - kHalfWidth), outZ = std::max(0.0f, z - kHalfLength);
    return radius - std::sqrt(outX * outX + outZ * outZ);
}

class FairFightTest : public ::testing::TestWithParam<const char*> {
protected:
    GameFixture f{{TA_SOURCE_ASSETS, TA_BUILD_ASSETS}};

    std::vector<SceneObject*> walkers(const SceneObject& tank) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : f.scene().objects())
            if (o != &tank && o->activeInHierarchy() && o->get<NavAgent>()) out.push_back(o);
        return out;
    }
};

// The tank stands where it starts for 75 s, a heart taken every second keeping it alive, while
// the level's enemies come for it.
TEST_P(FairFightTest, AStandingTankIsNeverMovedAndNoEnemyStandsInsideIt) {
    f.loadScene(GetParam());
    f.step();
    f.start();
    SceneObject& tank = *f.scene().findWithTag("Player");
    const Vec3 start = tank.position();
    constexpr float dt = 1.0f / 60.0f;
    std::map<SceneObject*, float> closeFor;
    float longestClose = 0;
    float nearest = 1e9f;
    float deepest = 0;
    for (int second = 0; second < 75; ++second) {
        tank.sendMessage("addHeart");
        for (int frame = 0; frame < 60; ++frame) {
            f.step(1, dt);
            for (SceneObject* w : walkers(tank)) {
                Vec3 gap = w->position() - tank.position();
                float flat = glm::length(Vec2(gap.x, gap.z));
                nearest = std::min(nearest, flat);
                deepest = std::max(deepest, reachIntoHull(tank, w->position(), w->get<NavAgent>()->radius));
                float& time = closeFor[w];
                time = flat < kTooClose ? time + dt : 0;
                longestClose = std::max(longestClose, time);
            }
        }
        ASSERT_LT(glm::distance(tank.position(), start), 1e-3f) << "moved after " << second << " s";
    }
    EXPECT_LE(longestClose, 0.5f) << "nearest approach " << nearest;
    EXPECT_LT(deepest, 0.05f) << "an enemy stood inside the hull";
    EXPECT_LT(nearest, 2.5f) << "no enemy came for the tank, so the test shows nothing";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FairFightTest, ::testing::Values("level2", "level4"));

// An enemy within its strike reach, right ahead of the turret: one shot aimed at it kills it,
// whether it stands short of the point where the rocket appears (2.1 ahead) or around it.
TEST(PointBlank, AnEnemyInStrikeReachDiesFromOneShotAimedAtIt) {
    struct Case {
        const char* enemy;
        float ahead;
    };
    for (Case c :
         {Case{"MummyWatch", 1.4f}, Case{"MummyWatch", 2.0f}, Case{"ChaserEast", 1.4f}, Case{"ChaserEast", 2.2f}}) {
        SCOPED_TRACE(std::string(c.enemy) + " " + std::to_string(c.ahead));
        GameFixture f{{TA_SOURCE_ASSETS, TA_BUILD_ASSETS}};
        f.loadScene("level2");
        f.step();
        f.start();
        Player1& tank = *f.scene().findWithTag("Player")->get<Player1>();
        SceneObject& enemy = f.named(c.enemy);
        // Beside the tank, where its hull lets an enemy come closest, towards the wall behind.
        Vec3 heading(1, 0, 0);
        Vec3 at = tank.object().position() + heading * c.ahead;
        enemy.setPosition({at.x, enemy.position().y, at.z});
        tank.Turret->setRotation(lookRotation(heading));
        tank.directionFire = heading * 5.0f;
        tank.startSequence("tankFire");
        f.run(0.5f);
        EXPECT_TRUE(f.log().contains(std::string("Collision=") + c.enemy));
        bool died = enemy.get<mummy>() ? enemy.get<mummy>()->died : enemy.get<respawnObj>()->died;
        EXPECT_TRUE(died);
    }
}

// Props cut the navigation mesh while they stand: a broken crate's ground opens for good, a
// returning barrel's ground opens while it is away and closes again when it is back.
TEST(PropsInTheMesh, ABrokenPropOpensItsGroundAndAReturningOneClosesItAgain) {
    struct Case {
        const char* prop;
        bool returns;
    };
    for (Case c : {Case{"SupplyCrateA", false}, Case{"IceBarrelA", true}}) {
        SCOPED_TRACE(c.prop);
        GameFixture f{{TA_SOURCE_ASSETS, TA_BUILD_ASSETS}};
        f.loadScene("level2");
        f.step();
        f.start();
        Navigation& nav = *f.engine().service<Navigation>();
        const Vec3 at = f.named(c.prop).position();
        auto open = [&] {
            auto q = nav.nearestPoint(at);
            return q && glm::distance(Vec2(q->x, q->z), Vec2(at.x, at.z)) < 0.05f;
        };
        EXPECT_FALSE(open());
        f.named(c.prop).sendMessage("doDamage", 100);
        f.run(1);
        EXPECT_TRUE(open());
        f.run(10);
        EXPECT_EQ(open(), !c.returns);
    }
}

// Every roamer of every shipped level finds its way points clear of all colliders by the
// ordinary draws, whatever the seed.
TEST(ClearWayPoints, NoShippedLevelFallsBackForSeedsOneToFive) {
    for (const char* level : {"level1", "level2", "level3", "level4"}) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(level) + " seed " + std::to_string(seed));
            GameFixture f{{TA_SOURCE_ASSETS, TA_BUILD_ASSETS}};
            f.engine().random().seed(seed);
            f.loadScene(level);
            f.step();
            f.start();
            f.run(1);
            int roamers = 0;
            for (SceneObject* o : f.scene().objects())
                if (mummy* m = o->get<mummy>(); m && m->Order == mummy::order::freeHunt) ++roamers;
            EXPECT_GT(roamers, 0);
            for (auto& line : f.log().lines())
                EXPECT_EQ(line.text.find("no way point"), std::string::npos) << line.text;
        }
    }
}

}  // namespace
}  // namespace ta::test
