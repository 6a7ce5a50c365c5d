/*
 * Compares two ways of sampling a rotation track: through its precomputed arcs and from the bare
 * keys. trackOf makes a track whose arcs fit its keys. The tests then sample such a track both
 * ways, add a key after the arcs were made, or leave it to ClipData::validate to make them.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_clip.h"

namespace ta::test {
namespace {

ClipTrack trackOf(std::vector<RotationKey> keys) {
    ClipTrack track;
    track.rotation = std::move(keys);
    track.rotationArcs = rotationArcs(track.rotation);
    return track;
}

// A track's arcs stand in for the slerp between its keys: the poses must not move by a bit.
TEST(RotationArc, SamplesMatchTheSlerpBetweenTheKeysExactly) {
    struct Case {
        const char* what;
        std::vector<RotationKey> keys;
    };
    const std::vector<Case> cases = {
        {"a quarter turn and back", {{0, fromEuler({0, 0, 0})}, {0.5f, fromEuler({0, 90, 0})}, {1, fromEuler({10, 0, -20})}}},
        {"keys on opposite sides of the sphere", {{0, Quat(0.6f, 0.8f, 0, 0)}, {1, Quat(-0.6f, 0.0f, 0.8f, 0)}}},
        {"keys too close for a sine", {{0, fromEuler({0, 30, 0})}, {1, fromEuler({0, 30.0001f, 0})}}},
        {"one key", {{0.3f, fromEuler({45, 0, 0})}}},
    };
    for (const Case& c : cases) {
        ClipTrack track = trackOf(c.keys);
        // These times lie before the first key, on keys, between keys and after the last one, so
        // holding at the ends is compared as well as blending.
        for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.77f, 0.999f, 1.0f, 2.0f}) {
            Quat fromArcs = sampleRotation(track, t);
            Quat fromKeys = sampleRotation(track.rotation, t);
            EXPECT_EQ(fromArcs.w, fromKeys.w) << c.what << " at " << t;
            EXPECT_EQ(fromArcs.x, fromKeys.x) << c.what << " at " << t;
            EXPECT_EQ(fromArcs.y, fromKeys.y) << c.what << " at " << t;
            EXPECT_EQ(fromArcs.z, fromKeys.z) << c.what << " at " << t;
        }
    }
}

TEST(RotationArc, KeysChangedAfterTheArcsWereMadeAreSampledFromTheKeys) {
    ClipTrack track = trackOf({{0, fromEuler({0, 0, 0})}, {1, fromEuler({0, 90, 0})}});
    // The arcs still cover only the span from 0 to 1, while 1.5 falls in the new span, which has
    // none.
    track.rotation.push_back({2, fromEuler({0, 180, 0})});
    Quat fromKeys = sampleRotation(track.rotation, 1.5f);
    EXPECT_EQ(sampleRotation(track, 1.5f), fromKeys);
    EXPECT_GT(glm::dot(fromKeys, fromEuler({0, 135, 0})), 0.9999f) << "half way from the second key to the new one";
}

TEST(RotationArc, AValidatedClipHoldsTheArcsOfEachTrack) {
    ClipData clip;
    clip.tracks.push_back(trackOf({}));
    clip.tracks[0].path = "Arm";
    // The track was made without keys, so its arcs are out of step with these three until validate
    // makes them anew, one per pair of neighbours.
    clip.tracks[0].rotation = {{0, fromEuler({0, 0, 0})}, {0.5f, fromEuler({0, 90, 0})}, {1, fromEuler({0, 0, 0})}};
    clip.validate();
    ASSERT_EQ(clip.tracks[0].rotationArcs.size(), 2u);
    // A quaternion holds half the rotation's angle, so keys 90 degrees apart lie 45 degrees apart
    // on the sphere.
    EXPECT_NEAR(glm::degrees(clip.tracks[0].rotationArcs[0].angle), 45, 1e-3) << "half the quarter turn, as quaternions go";
}

}  // namespace
}  // namespace ta::test
