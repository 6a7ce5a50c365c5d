// The shipped test arena: one of every enemy kind, a spawner and a cannon, each doing its part.
#include "enemies/enemy2fw.h"
#include "enemies/minotavr.h"
#include "enemy_test_support.h"
#include "level_flow/victory_counter.h"

namespace ta::test {
namespace {

TEST_F(EnemyTest, TheShippedArenaHasEveryEnemyKindAtWork) {
    f.loadScene("arena");
    f.step();
    f.start();
    EXPECT_TRUE(f.log().contains("Cannon"));
    SceneObject& tank = *f.scene().findWithTag("Player");
    Vec3 marcherStart = f.object("Marcher").position();
    Vec3 chaserStart = f.object("Chaser").position();

    f.run(3);
    EXPECT_LT(f.object("Marcher").position().z, marcherStart.z - 3);             // marching towards decreasing z
    EXPECT_LT(glm::distance(f.object("Chaser").position(), chaserStart), 0.1f);  // the tank is out of its range
    EXPECT_EQ(f.object("MinotavrRoaming").get<Minotavr>()->State, Minotavr::AnimState::move);
    EXPECT_EQ(f.object("MinotavrHidden").localScale(), Vec3(0));

    // The tank comes into the hidden Minotavr's sight: it rises.
    tank.setPosition({-3, -0.3f, -11});
    f.run(1.5f);
    EXPECT_TRUE(f.log().contains("born"));
    EXPECT_FALSE(f.object("MinotavrHidden").get<Minotavr>()->isUnderground);

    // It dies before it reaches the tank; a rocket breaks a crate; the spawner's first copy
    // comes 15 s after the start.
    f.object("MinotavrHidden").sendMessage("doDamage", 100);
    EXPECT_EQ(f.object("MinotavrHidden").get<Minotavr>()->State, Minotavr::AnimState::death);
    f.object("CrateA").sendMessage("doDamage", 100);
    f.run(11);
    int spawned = 0;
    for (SceneObject* o : f.scene().objects())
        if (o->name() == "enemy1" && o->activeSelf() && o->position().z > 10) ++spawned;
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(f.scene().find("CrateA"), nullptr);
    EXPECT_EQ(f.scene().find("MinotavrHidden"), nullptr);
    EXPECT_FALSE(f.log().contains("Loaded"));    // the tank lived through it all
    EXPECT_EQ(VictoryCounter::_enemiesLeft, 1);  // one of the two counted Minotavrs
}

}  // namespace
}  // namespace ta::test
