// The shipped tank as the player sees it.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "tank/player1.h"

namespace ta::test {
namespace {

float topOf(const SceneObject& part) {
    return part.position().y + part.worldScale().y / 2;
}

TEST(ShippedTank, AShotDropsTheTurretAQuarterUnitAndLeavesItInSight) {
    GameFixture game({TA_SOURCE_ASSETS, TA_BUILD_ASSETS});
    game.loadScene("level1");
    game.step();
    Player1& tank = *game.scene().findWithTag("Player")->get<Player1>();
    SceneObject& turret = *tank.Turret;
    SceneObject& body = game.named("TurretBody");
    const float hullTop = topOf(game.named("Hull"));
    const float restHeight = turret.position().y, restTop = topOf(body);
    ASSERT_GT(restTop, hullTop);

    tank.directionFire = Vec3(5, 0, 0);
    tank.startSequence("tankFire");
    ASSERT_EQ(turret.localPosition(), tank.origTurretPosition - Vec3(0, 1, 0));
    EXPECT_NEAR(restHeight - turret.position().y, 0.25f, 1e-4f);
    EXPECT_GT(topOf(body), hullTop + 0.05f) << "the turret stays in sight";
    // The launch point's offsets are in units of the world, whatever the model's scales.
    EXPECT_NEAR(glm::distance(tank.fireSource->worldScale(), Vec3(1)), 0, 1e-6f);
}

}  // namespace
}  // namespace ta::test
