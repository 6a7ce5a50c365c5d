/*
 * Checks how the particles, texts and sprites of a scene become one list of quads, sorted from far
 * to near and split into runs that can each be drawn in one call. The first test goes through
 * `gatherWorldQuads` with a real scene and camera; the second feeds `QuadList` by hand to pin down
 * where a run ends.
 */
#include "platform/render/world_quads.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/particle_effect.h"
#include "render_fixture.h"

namespace ta::test {
namespace {

// The eye sits at z = -10, so Far is 30 away along z, Sign and Plain 15, and Near 10. A speed of 0
// keeps the particles at their emitters, which makes the order predictable.
const char* kScene = R"({"objects": [
  {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Near", "position": [0, 0, 0], "components": [
    {"type": "ParticleEffect", "count": 3, "speed": 0, "startColor": [1, 0, 0, 1], "playOnAwake": true}]},
  {"name": "Far", "position": [0, 0, 20], "components": [
    {"type": "ParticleEffect", "count": 2, "speed": 0, "startColor": [0, 0, 1, 1], "additive": true, "playOnAwake": true}]},
  {"name": "Sign", "position": [0, 3, 5], "components": [{"type": "TextMesh", "text": "EXIT"}]},
  {"name": "Plain", "position": [3, 0, 5], "components": [{"type": "SpriteRenderer", "size": [2, 1]}]}
]})";

TEST(WorldQuads, FarthestFirstParticlesFacingTheCamera) {
    Fixture f(renderOptions());
    f.load(kScene);
    QuadList quads;
    gatherWorldQuads(f.scene(), *Camera::main(f.scene()), &Font::standard(), quads);
    // 3 + 2 particles, 4 letters, 1 sprite.
    ASSERT_EQ(quads.quadCount(), 10);
    const auto& v = quads.vertices();
    // Each quad owns four vertices in a row: quad 9 starts at vertex 36.
    auto quadAt = [&](int q) { return &v[q * 4]; };
    // The far blue glow comes first, the near red dots last.
    EXPECT_EQ(quadAt(0)->mode, static_cast<float>(QuadMode::GlowDot));
    EXPECT_EQ(quadAt(0)->color, Vec4(0, 0, 1, 1));
    EXPECT_EQ(quadAt(9)->mode, static_cast<float>(QuadMode::Dot));
    EXPECT_EQ(quadAt(9)->color, Vec4(1, 0, 0, 1));
    // A particle is a square of its size across the camera's view.
    const QuadVertex* dot = quadAt(9);
    // Corners 0 and 1 span the width, 0 and 3 the height. The scene gives no size, so 0.3 is the
    // default.
    EXPECT_NEAR(dot[1].position.x - dot[0].position.x, 0.3f, 1e-5);
    EXPECT_NEAR(dot[3].position.y - dot[0].position.y, 0.3f, 1e-5);
    // Opposite corners at equal z: the square is flat to a camera looking along z.
    EXPECT_EQ(dot[0].position.z, dot[2].position.z);
    int letters = 0, solids = 0;
    for (int q = 0; q < quads.quadCount(); ++q) {
        letters += quadAt(q)->mode == static_cast<float>(QuadMode::Letter);
        solids += quadAt(q)->mode == static_cast<float>(QuadMode::Solid);
    }
    EXPECT_EQ(letters, 4);
    EXPECT_EQ(solids, 1);
    // Particles, letters and plain sprites need no picture of their own: one draw call.
    EXPECT_EQ(quads.runs().size(), 1u);
}

TEST(WorldQuads, PicturesOfTheirOwnStartNewRuns) {
    QuadList quads;
    Texture a, b;
    // Zero corners will do, since runs depend on the pictures alone.
    const std::array<Vec3, 4> corners{};
    const std::array<Vec2, 4> uvs{};
    quads.add(corners, uvs, Vec4(1), QuadMode::Dot);
    quads.add(corners, uvs, Vec4(1), QuadMode::Picture, Vec4(0), &a);
    quads.add(corners, uvs, Vec4(1), QuadMode::Letter);
    quads.add(corners, uvs, Vec4(1), QuadMode::Picture, Vec4(0), &a);
    quads.add(corners, uvs, Vec4(1), QuadMode::Picture, Vec4(0), &b);
    quads.add(corners, uvs, Vec4(1), QuadMode::Solid);
    // The first run has no picture until quad 1 brings `a`; the letter and the second `a` then fit
    // in, making quads 0 to 3. Only `b` conflicts, so a run starts at quad 4 and takes the solid
    // quad along.
    ASSERT_EQ(quads.runs().size(), 2u);
    EXPECT_EQ(quads.runs()[0].picture, &a);
    EXPECT_EQ(quads.runs()[0].quadCount, 4);
    EXPECT_EQ(quads.runs()[1].picture, &b);
    EXPECT_EQ(quads.runs()[1].firstQuad, 4);
}

}  // namespace
}  // namespace ta::test
