/*
 * Steps small scenes frame by frame and checks where CameraFollow and CameraOld put the camera.
 * The Follow fixture builds an engine with input, screen and physics, loads the shared scene and
 * runs one frame before each test body. Tests then move the target or feed the pointer, step
 * again, and compare positions or the component's grab points. Input takes effect only in a
 * following step, so each change is followed by one.
 */
#include <gtest/gtest.h>

#include "camera/camera_follow.h"
#include "camera/camera_old.h"
#include "camera/camera_types.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/view/screen.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

// A camera looking down at 45 degrees from (0, 30, -30) onto 40 x 40 ground on layer 8 (the top
// edge of the screen looks past it), a target at the origin and a crate, the excluded object, at
// (10, 0.5, 10).
const char* kScene = R"({"objects": [
    {"name": "Ground", "layer": 8, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Tank", "position": [0, 0, 0]},
    {"name": "Crate", "layer": 8, "position": [10, 0.5, 10], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "Camera", "tag": "MainCamera", "position": [0, 30, -30], "rotation": [45, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 30},
                    {"type": "CameraFollow", "targetObj": "Tank", "excludeObject": "Crate", "speedPan": 5}]}]})";

class Follow : public ::testing::Test {
protected:
    // Static because the constructor calls it to build f, before the test object is complete.
    static FixtureOptions options() {
        FixtureOptions o;
        o.setUpEngine = [](Engine& e) {
            e.addService(std::make_unique<Input>());
            // Pointer positions in the tests are pixels of this 1280 x 720 screen.
            e.addService(std::make_unique<Screen>(1280, 720));
            e.addService(std::make_unique<Physics>());
        };
        return o;
    }
    Follow() : f(options()) {}
    void SetUp() override {
        // Types must be registered before the load, as the scene refers to its components by type
        // name.
        registerPhysicsTypes();
        registerRenderTypes();
        registerCameraTypes();
        f.load(kScene);
        input = f.engine().service<Input>();
        camera = &f.object("Camera");
        follow = camera->get<CameraFollow>();
        // This frame runs with the target still at the origin, so the camera's offset from it is
        // (0, 30, -30), the one the tests count on.
        f.step(1);
    }
    // The result is dereferenced unchecked, so pass only points the camera can project.
    Vec2 screenOf(Vec3 world) { return *camera->get<Camera>()->worldToScreenPoint(world); }
    Fixture f;
    Input* input = nullptr;
    SceneObject* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(Follow, ReturnsToItsOffsetAlongAnExponentialApproach) {
    f.object("Tank").setPosition({6, 0, 0});
    // The target's new place plus the offset: (6, 0, 0) + (0, 30, -30). The camera starts 6 units
    // away and should be 5.7 away after one frame, 6 x (1 - 3/60).
    Vec3 goal(6, 30, -30);
    Vec3 start = camera->position();
    f.step(1);  // a twentieth of the way at 60 frames per second
    EXPECT_NEAR(glm::distance(camera->position(), goal), glm::distance(start, goal) * (1 - 3.0f / 60), 1e-3f);
    // At a rate of 3 per second, half a second would be 1.5 times the way; the camera has to stop
    // on the goal, not pass it.
    f.step(1, 0.5f);  // longer than 1 / smoothMove: on the goal at once
    EXPECT_NEAR(glm::distance(camera->position(), goal), 0, 1e-4f);
}

TEST_F(Follow, ADragPullsTheGrabbedPointBackUnderTheFinger) {
    Vec2 grab = screenOf({0, 0, 0});
    input->pressPointer(grab);
    f.step(1);
    EXPECT_NEAR(glm::length(follow->hitDown), 0, 0.05f);
    Vec3 before = camera->position();
    input->movePointer(grab + Vec2(100, 0));  // the finger moves right: the camera moves left
    f.step(1);
    EXPECT_LT(camera->position().x, before.x);
    // Compared exactly: a drag must not change the camera's height at all.
    EXPECT_EQ(camera->position().y, before.y);
    // Two seconds with the finger held still let the camera settle.
    for (int i = 0; i < 120; ++i) f.step(1);
    // The ground point under the finger is the grabbed one again.
    auto under = camera->get<Camera>()->screenPointToRay(grab + Vec2(100, 0));
    // Distance along the ray to height 0, the top of the ground. The ray points down, so
    // direction.y is negative and the result positive; from height 30 at 45 degrees it is about
    // 42.4.
    Vec3 ground = under.point(-under.origin.y / under.direction.y);
    EXPECT_NEAR(glm::length(ground - Vec3(0, 0, 0)), 0, 0.1f);
}

TEST_F(Follow, APressThatStartsOnTheExcludedObjectNeverDrags) {
    // The crate is 1 high around y = 0.5, so this point lies on its top face and the ray meets the
    // crate, not the ground.
    input->pressPointer(screenOf({10, 1, 10}));
    f.step(1);
    EXPECT_FALSE(follow->canMoveOneFinger);
    Vec3 before = camera->position();
    // Large moves, to show that the press stays barred from dragging wherever the pointer goes
    // afterwards.
    for (Vec2 d : {Vec2(200, 0), Vec2(-300, 100), Vec2(0, -250)}) {
        input->movePointer(screenOf({10, 1, 10}) + d);
        f.step(1);
    }
    EXPECT_EQ(camera->position(), before);
    input->releasePointer(screenOf({0, 0, 0}));
    f.step(1);
    // The bar lasts only as long as the press: a frame after the release, dragging is allowed
    // again.
    EXPECT_TRUE(follow->canMoveOneFinger);
}

TEST_F(Follow, APressWhoseRayHitsNothingDragsFromThePreviousGrabPoint) {
    Vec2 grab = screenOf({2, 0, 3});
    // A full press and release on the ground, only to leave a grab point behind for the second
    // press.
    input->pressPointer(grab);
    f.step(1);
    input->releasePointer(grab);
    f.step(1);
    Vec3 first = follow->hitDown;
    // Screen y grows upwards. The top edge looks 30 degrees below the horizon and meets height 0
    // near z = 22, while the ground ends at z = 20.
    input->pressPointer({640, 715});  // beyond the far edge of the ground
    f.step(1);
    EXPECT_EQ(follow->hitDown, first);
    Vec3 before = camera->position();
    // The pointer returns to the pixel of the old grab point, so the hit and the grab coincide and
    // there is no difference to drag by.
    input->movePointer(grab);
    f.step(1);
    EXPECT_NEAR(glm::length(follow->hitPos - first), 0, 0.05f);  // under the finger again: no motion yet
    EXPECT_NEAR(glm::distance(camera->position(), before), 0, 0.05f);
    input->movePointer(grab + Vec2(0, -80));
    f.step(1);
    EXPECT_GT(glm::distance(camera->position(), before), 0.1f);
}

TEST_F(Follow, TwoFingersStopTheFollow) {
    input->setTouchCount(2);
    f.object("Tank").setPosition({8, 0, 0});
    Vec3 before = camera->position();
    f.step(30);
    EXPECT_EQ(camera->position(), before);
    input->setTouchCount(0);
    f.step(30);
    // Each frame leaves 0.95 of the distance, so 30 frames leave about 0.21 of it and x should be
    // near 6.3 of 8, well over the bound.
    EXPECT_GT(camera->position().x, 4.0f);
}

TEST(CameraOld, MovesAShareOfTheWayEveryFrame) {
    registerCameraTypes();
    Fixture f;
    f.load(R"({"objects": [{"name": "Tank", "position": [10, 0, 0]},
        {"name": "Camera", "components": [{"type": "CameraOld", "target": "Tank", "offset": [0, 10, -10]}]}]})");
    f.step(1);
    // The target plus the offset. The scene gives the camera no position, so it starts at the
    // origin, 17.3 units away, and one frame should leave 17.3 x (1 - 5/60), about 15.9.
    Vec3 goal(10, 10, -10);
    EXPECT_NEAR(glm::distance(f.object("Camera").position(), goal), glm::length(goal) * (1 - 5.0f / 60), 1e-3f);
}

}  // namespace
}  // namespace ta::test
