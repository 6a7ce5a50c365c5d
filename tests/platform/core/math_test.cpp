/*
 * Checks the vector, rotation and interpolation helpers against values worked out by hand, with
 * small tolerances where floating point rounds.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

using namespace ta;

TEST(Math, NormalizedGivesZeroAtOrBelowTheThreshold) {
    // The threshold itself still gives zero; a vector twice as long is scaled to length 1.
    EXPECT_EQ(normalized(Vec3(0.00001f, 0, 0)), Vec3(0));
    EXPECT_NEAR(glm::length(normalized(Vec3(0.00002f, 0, 0))), 1.0f, 1e-5f);
    // The length of (3, 0, 4) is 5, so z becomes 4 / 5 = 0.8.
    EXPECT_NEAR(normalized(Vec3(3, 0, 4)).z, 0.8f, 1e-6f);
}

TEST(Math, EulerRoundTripsAndYawTurnsForwardToTheRight) {
    Quat yaw = fromEuler({0, 90, 0});
    Vec3 f = yaw * kForward;
    EXPECT_NEAR(f.x, 1, 1e-5f);
    EXPECT_NEAR(f.z, 0, 1e-5f);
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 45, 5), Vec3(0, 270, 0)}) {
        Vec3 back = toEuler(fromEuler(e));
        // Compares the rotations, not the angles, since different angles can mean the same turn:
        // 350 and -10 degrees, for example.
        EXPECT_NEAR(angleBetween(fromEuler(back), fromEuler(e)), 0, 0.01f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Math, LookRotationPointsForwardAtTheTarget) {
    Vec3 dir = normalized(Vec3(1, 0, 1));
    Vec3 f = lookRotation(dir) * kForward;
    EXPECT_NEAR(glm::distance(f, dir), 0, 1e-5f);
    Vec3 up = lookRotation(dir) * kUp;
    EXPECT_NEAR(up.y, 1, 1e-5f);
    // A zero vector has no direction to look in, so the result is no rotation at all.
    EXPECT_EQ(lookRotation(Vec3(0)), kIdentity);
}

TEST(Math, TurnAndMoveTowardsStopAtTheirLimitAndNeverOvershoot) {
    Quat from = kIdentity, to = fromEuler({0, 90, 0});
    EXPECT_NEAR(angleBetween(rotateTowards(from, to, 30), from), 30, 0.01f);
    EXPECT_NEAR(angleBetween(rotateTowards(from, to, 120), to), 0, 0.01f);
    EXPECT_EQ(moveTowards({0, 0, 0}, {10, 0, 0}, 3), Vec3(3, 0, 0));
    EXPECT_EQ(moveTowards({0, 0, 0}, {1, 0, 0}, 3), Vec3(1, 0, 0));
}

TEST(Math, InterpolationClampsItsFactor) {
    struct Case { float t, expected; };
    // The factor is held to 0..1: 2 gives 10 rather than 20, and -1 gives 0 rather than -10.
    for (auto c : {Case{-1, 0}, Case{0.25f, 2.5f}, Case{2, 10}}) EXPECT_FLOAT_EQ(lerp(0.0f, 10.0f, c.t), c.expected);
}
