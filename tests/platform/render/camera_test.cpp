/*
 * Checks which camera counts as the main one and how it turns screen points into world rays and
 * back. The tests share one scene whose main camera stands at (0, 30, -30) and looks 45 degrees
 * down, so its centre ray meets the ground at the origin. Screen points are in pixels with y
 * growing upwards. Most expected values follow from that geometry and the 50 degree vertical field
 * of view.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace ta::test {
namespace {

// The arena's usual view: above and behind the tank, looking down at it.
const char* kScene = R"({"objects": [
  {"name": "Spare", "position": [50, 5, 0], "components": [{"type": "Camera"}]},
  {"name": "Eye", "tag": "MainCamera", "position": [0, 30, -30], "rotation": [45, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 50}]}
]})";

TEST(Camera, MainIsTheOneTaggedMainCameraElseTheFirst) {
    Fixture f(renderOptions());
    f.load(kScene);
    // Spare comes first in the scene, so only the tag can make Eye win.
    EXPECT_EQ(&Camera::main(f.scene())->object(), &f.object("Eye"));
    f.object("Eye").setActive(false);
    EXPECT_EQ(&Camera::main(f.scene())->object(), &f.object("Spare"));
    f.object("Spare").setActive(false);
    EXPECT_EQ(Camera::main(f.scene()), nullptr);
}

TEST(Camera, RayThroughTheScreenCentreRunsAlongTheCameraForward) {
    // Wide, tall and 4:3 screens: the centre ray must not depend on the screen's shape.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{800, 600}}) {
        Fixture f(renderOptions(w, h));
        f.load(kScene);
        Camera& camera = *Camera::main(f.scene());
        Ray ray = camera.screenPointToRay(Vec2(w, h) / 2.0f);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_NEAR(ray.direction.x, 0, 1e-5);
        // Pitched 45 degrees down, forward is (0, -0.707, 0.707).
        EXPECT_NEAR(ray.direction.y, -std::sqrt(0.5f), 1e-5);
        EXPECT_NEAR(ray.direction.z, std::sqrt(0.5f), 1e-5);
        // It starts on the near plane and passes through the point the camera looks at.
        EXPECT_NEAR(glm::distance(ray.origin, Vec3(0, 30, -30)), camera.nearClipPlane, 1e-3);
        // Solves origin.y + t * direction.y = 0 for t, the place where the ray reaches height 0.
        Vec3 atGround = ray.point((0 - ray.origin.y) / ray.direction.y);
        EXPECT_NEAR(atGround.x, 0, 1e-3);
        EXPECT_NEAR(atGround.z, 0, 1e-3);
    }
}

TEST(Camera, RaysLeanTowardsTheirSideOfTheScreen) {
    Fixture f(renderOptions());
    f.load(kScene);
    Camera& camera = *Camera::main(f.scene());
    Ray right = camera.screenPointToRay(Vec2(1280, 360));
    Ray top = camera.screenPointToRay(Vec2(640, 720));
    EXPECT_GT(right.direction.x, 0.1f);
    // The top edge sees farther: its ray is flatter than the centre's.
    EXPECT_GT(top.direction.y, -std::sqrt(0.5f));
    // Half the vertical field of view between the centre ray and the top edge's.
    Ray centre = camera.screenPointToRay(Vec2(640, 360));
    // The field of view is 50 degrees from bottom to top, so the half above the centre is 25.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(centre.direction, top.direction))), 25, 1e-2);
}

TEST(Camera, WorldToScreenPointUndoesTheRay) {
    Fixture f(renderOptions());
    f.load(kScene);
    Camera& camera = *Camera::main(f.scene());
    for (Vec2 screen : {Vec2(640, 360), Vec2(0, 0), Vec2(1280, 720), Vec2(100, 650), Vec2(1200, 40)}) {
        // Each point along a ray must land on the same pixel, so several depths are tried.
        for (float distance : {1.0f, 20.0f, 300.0f}) {
            auto back = camera.worldToScreenPoint(camera.screenPointToRay(screen).point(distance));
            ASSERT_TRUE(back.has_value());
            EXPECT_NEAR(back->x, screen.x, 0.05f);
            EXPECT_NEAR(back->y, screen.y, 0.05f);
        }
    }
}

TEST(Camera, PointsBehindTheCameraAreNotOnTheScreen) {
    Fixture f(renderOptions());
    f.load(kScene);
    Camera& camera = *Camera::main(f.scene());
    // The offset from the camera is (0, 10, -10), about 14 units against its forward. Dividing by
    // that negative depth would still give a pixel, a mirrored one, so the result has to be empty.
    EXPECT_FALSE(camera.worldToScreenPoint(Vec3(0, 40, -40)).has_value());
    EXPECT_TRUE(camera.worldToScreenPoint(Vec3(0, 0, 0)).has_value());
}

TEST(Camera, AWiderFieldOfViewBringsPointsTowardsTheCentre) {
    Fixture f(renderOptions());
    f.load(kScene);
    Camera& camera = *Camera::main(f.scene());
    Vec3 point(5, 0, 0);
    float narrow = camera.worldToScreenPoint(point)->x - 640;
    // Takes effect on the next projection without any further call. The point is about 42.4 deep,
    // so it moves from roughly 91 pixels right of the centre to roughly 51.
    camera.fieldOfView = 80;
    float wide = camera.worldToScreenPoint(point)->x - 640;
    EXPECT_GT(narrow, wide);
    EXPECT_GT(wide, 0);
}

}  // namespace
}  // namespace ta::test
