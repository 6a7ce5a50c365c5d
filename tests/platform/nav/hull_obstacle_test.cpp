// Where an agent must stand to keep out of another's box: the box is 1.8 wide and 2.5 long, turned
// a quarter turn so that its length lies along x, and the agent's radius is 0.5.
#include "platform/nav/hull_obstacle.h"

#include <gtest/gtest.h>

namespace ta::test {
namespace {

TEST(HullObstacle, AnAgentIsMovedToTheNearestPointClearOfTheBox) {
    Hull hull;
    hull.center = {10, 0.6f, 5};
    hull.right = {0, 0, -1};
    hull.forward = {1, 0, 0};
    hull.halfWidth = 0.9f;
    hull.halfLength = 1.25f;
    hull.bottom = 0;
    hull.top = 1.2f;
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 expected;
    } cases[] = {
        {"clear ahead", {12, 0, 5}, {12, 0, 5}},
        {"touching the front", {11.75f, 0, 5.2f}, {11.75f, 0, 5.2f}},
        {"overlapping the front", {11.5f, 0, 5.2f}, {11.75f, 0, 5.2f}},
        {"overlapping the side", {10.3f, 0, 6.1f}, {10.3f, 0, 6.4f}},
        {"at a corner, straight away from it", {11.4f, 0, 6.1f}, {11.55f, 0, 6.3f}},
        {"inside, nearer the side", {10.2f, 0, 5.5f}, {10.2f, 0, 6.4f}},
        {"inside, nearer the front", {11, 0, 5.1f}, {11.75f, 0, 5.1f}},
        {"at the centre, out through the nearer side", {10, 0, 5}, {10, 0, 3.6f}},
        {"above the box", {10, 1.3f, 5}, {10, 1.3f, 5}},
        {"below the box, head under it", {10, -2.5f, 5}, {10, -2.5f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 out = outsideHull(hull, c.at, 0.5f, 2);
        EXPECT_NEAR(out.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(out.z, c.expected.z, 1e-4f);
    }
}

}  // namespace
}  // namespace ta::test
