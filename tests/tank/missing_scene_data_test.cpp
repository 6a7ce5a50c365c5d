// A level that lacks an object the tank finds by name: the tank's fault is logged with the object
// and the name it looked for, and the rest of the game runs on.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "tank/player1.h"

namespace ta::test {
namespace {

struct Case {
    const char* scene;
    const char* missing;
};

class TankWithoutItsLevel : public ::testing::TestWithParam<Case> {};

TEST_P(TankWithoutItsLevel, LogsTheMissingObjectOnceAndTheFrameGoesOn) {
    GameFixture f;
    f.load(GetParam().scene);
    f.step(10);
    const std::string expected = std::string("Player1 on 'Tank' threw in onStart: no active object named '") +
                                 GetParam().missing + "'; the component is disabled";
    EXPECT_EQ(f.log().count(expected), 1);
    EXPECT_FALSE(f.named("Tank").get<Player1>()->isActiveAndEnabled());
    EXPECT_NEAR(f.engine().time().time(), 10 / 60.0, 1e-4);  // every frame ran
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TankWithoutItsLevel,
    ::testing::Values(Case{R"({"objects": [{"name": "Panel"}, {"name": "Aim", "components": [{"type": "Slider"}]},
                             {"prefab": "tank", "components": [{"type": "Player1", "healthPanel": "Panel", "CanvasAiming": "Aim",
                                                                "AimingSlider": "Aim"}]}]})",
                           "rocket"},
                      Case{R"({"objects": [{"name": "Panel"}, {"name": "Aim", "components": [{"type": "Slider"}]},
                             {"prefab": "rocket", "name": "rocket"},
                             {"prefab": "tank", "components": [{"type": "Player1", "healthPanel": "Panel", "CanvasAiming": "Aim",
                                                                "AimingSlider": "Aim"}]}]})",
                           "HealthSlider"}),
    [](const auto& info) { return std::string(info.param.missing); });

}  // namespace
}  // namespace ta::test
