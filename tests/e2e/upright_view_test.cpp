// The view of the shipped levels at the start, on screens held either way: upright, the camera
// rests ahead of the tank, so that little of the screen shows ground outside the arena and more of
// it shows what lies ahead.
#include <gtest/gtest.h>

#include "camera/camera_follow.h"
#include "camera/tall_screen_lead.h"
#include "level_flow/bg_script.h"
#include "platform/render/camera.h"
#include "support/game_fixture.h"

namespace ta::test {
namespace {

struct Screen {
    int width, height;
    float lead;  // of the camera's offset, ahead over the ground
    float lowestGround;  // the ground point at the bottom of the screen lies north of this z
    float ahead;         // the view reaches this far north of the tank at least
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

/// Where the ray through a screen point meets the level's ground (its top at y = -0.3).
Vec3 groundAt(const Camera& camera, Vec2 screen) {
    Ray ray = camera.screenPointToRay(screen);
    float t = (-0.3f - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

class UprightView : public ::testing::TestWithParam<Screen> {};

TEST_P(UprightView, TheCameraRestsAheadOfTheTankOnTallScreensAndShowsLittleOutsideTheArena) {
    const Screen screen = GetParam();
    Fixture game(shippedGameOptions(screen.width, screen.height));
    game.engine().loadSceneNow("level1");
    game.step();
    SceneObject& cameraObject = game.object("Main Camera");
    Camera& camera = *cameraObject.get<Camera>();
    const Vec3 tank = game.scene().findWithTag("Player")->position();
    EXPECT_NEAR(glm::distance(cameraObject.get<CameraFollow>()->offsetDiff, Vec3(0, 30, -30 + screen.lead)), 0, 0.05f);

    // The start panel freezes the level: the camera already stands where it rests.
    game.object("BG_Script").get<BG_Script>()->beginGame();
    game.run(3);  // and the zoom has eased to the stored value
    EXPECT_NEAR(glm::distance(cameraObject.position(), tank + Vec3(0, 30, -30 + screen.lead)), 0, 0.1f);

    // level1's south wall stands at z = -20.5, one unit thick, the tank 10 units north of it.
    const float bottom = groundAt(camera, Vec2(screen.width / 2.0f, 0)).z;
    EXPECT_GT(bottom, screen.lowestGround);
    const float ahead = groundAt(camera, Vec2(screen.width / 2.0f, static_cast<float>(screen.height))).z - tank.z;
    EXPECT_GT(ahead, screen.ahead);
}

INSTANTIATE_TEST_SUITE_P(Screens, UprightView,
                         // Wide screens show a sliver past the wall's foot; upright the bottom
                         // edge stays inside the arena.
                         ::testing::Values(Screen{1280, 720, 0, -22, 17.5f}, Screen{2400, 1080, 0, -22, 17.5f},
                                           Screen{720, 1280, 5.25f, -20, 22.5f}, Screen{1080, 2400, 6, -20, 23.5f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ta::test
