/*
 * Checks the life of ParticleEffect bursts: how long particles last, how they move, and how size
 * and colour change with age. Most tests copy an inactive template object, activate the copy, call
 * play and then advance the fixture's clock, reading aliveCount or the particles in between.
 * Copies hold their own particles, and their ageing follows game time.
 */
#include "platform/render/particle_effect.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace ta::test {
namespace {

// Fire is inactive, so it serves as a template to copy. Its lifetime of 1 second and count of 40
// are the numbers the tests calculate with.
const char* kScene = R"({"objects": [
  {"name": "Fire", "active": false, "position": [2, 1, 3], "components": [
    {"type": "ParticleEffect", "count": 40, "lifetime": 1.0, "speed": 4, "gravity": 2}]}
]})";

ParticleEffect& effectOf(SceneObject& o) {
    // The object must carry a ParticleEffect, as the result of `get` is dereferenced at once.
    return *o.get<ParticleEffect>();
}

TEST(ParticleEffect, ABurstLivesNoLongerThanItsLifetime) {
    Fixture f(renderOptions());
    f.load(kScene);
    SceneObject& copy = f.scene().instantiate(*f.scene().objects().front());
    copy.setActive(true);
    ParticleEffect& fire = effectOf(copy);
    EXPECT_FALSE(fire.isPlaying());
    fire.play();
    EXPECT_EQ(fire.aliveCount(), 40);
    // Each particle lives between 70% and all of the lifetime.
    f.run(0.65f);
    // The checks fall at 0.65, 0.85 and 1.05 seconds: before the shortest life of 0.7, between the
    // shortest and the longest, and after the longest of 1.
    EXPECT_EQ(fire.aliveCount(), 40);
    f.run(0.2f);
    EXPECT_GT(fire.aliveCount(), 0);
    EXPECT_LT(fire.aliveCount(), 40);
    f.run(0.2f);
    EXPECT_EQ(fire.aliveCount(), 0);
    EXPECT_FALSE(fire.isPlaying());
}

TEST(ParticleEffect, ParticlesLeaveFromTheObjectAndFall) {
    Fixture f(renderOptions());
    f.load(kScene);
    SceneObject& copy = f.scene().instantiate(*f.scene().objects().front());
    copy.setActive(true);
    ParticleEffect& fire = effectOf(copy);
    // Spread must be set before play, because the burst takes its directions when it starts.
    // Forward is +z here.
    fire.spread = 0;  // straight along forward
    fire.play();
    for (const Particle& p : fire.particles()) EXPECT_EQ(p.position, Vec3(2, 1, 3));
    f.step(30);
    for (const Particle& p : fire.particles()) {
        // The slowest particle covers 0.5 * 4 * 0.6 = 1.2 units in the half second of 30 steps; a
        // tenth is allowed for, so z must pass 4.08. No particle has died by then, as the shortest
        // life is 0.7 seconds.
        EXPECT_GT(p.position.z, 3 + 0.5f * 4 * 0.6f * 0.9f);  // moved forward by at least 60% speed
        EXPECT_LT(p.position.y, 1);                           // pulled down
    }
}

TEST(ParticleEffect, SizeAndColourEaseFromStartToEnd) {
    Fixture f(renderOptions());
    f.load(kScene);
    ParticleEffect& fire = effectOf(*f.scene().objects().front());
    // Size and colour depend on age as a share of life, so hand-made particles are enough and no
    // burst is needed. An age of 1.5 in a life of 2 is 0.75 of the way from start to end.
    Particle young, old;
    young.life = old.life = 2;
    old.age = 1.5f;
    EXPECT_FLOAT_EQ(fire.sizeOf(young), fire.startSize);
    EXPECT_NEAR(fire.sizeOf(old), fire.startSize + (fire.endSize - fire.startSize) * 0.75f, 1e-6);
    EXPECT_EQ(fire.colorOf(young), fire.startColor);
    EXPECT_NEAR(fire.colorOf(old).a, fire.startColor.a + (fire.endColor.a - fire.startColor.a) * 0.75f, 1e-6);
}

TEST(ParticleEffect, FrozenGameTimeHoldsTheBurst) {
    Fixture f(renderOptions());
    f.load(kScene);
    SceneObject& copy = f.scene().instantiate(*f.scene().objects().front());
    copy.setActive(true);
    ParticleEffect& fire = effectOf(copy);
    fire.play();
    f.engine().time().setTimeScale(0);
    // Three seconds are three times the lifetime, so the burst survives only because its particles
    // age by the scaled time.
    f.run(3);
    EXPECT_EQ(fire.aliveCount(), 40);
    f.engine().time().setTimeScale(1);
    f.run(1.1f);
    EXPECT_EQ(fire.aliveCount(), 0);
}

TEST(ParticleEffect, CopiesOfATemplateBurstOnTheirOwn) {
    Fixture f(renderOptions());
    f.load(kScene);
    SceneObject& templ = *f.scene().objects().front();
    SceneObject& first = f.scene().instantiate(templ, Vec3(0), kIdentity);
    SceneObject& second = f.scene().instantiate(templ, Vec3(10, 0, 0), kIdentity);
    first.setActive(true);
    second.setActive(true);
    effectOf(first).play();
    EXPECT_EQ(effectOf(first).aliveCount(), 40);
    EXPECT_EQ(effectOf(second).aliveCount(), 0);
    EXPECT_EQ(effectOf(templ).aliveCount(), 0);
    effectOf(second).play();
    // A second play adds to the burst already in the air and does not restart it: 40 + 40 = 80.
    effectOf(second).play();
    EXPECT_EQ(effectOf(second).aliveCount(), 80);
}

TEST(ParticleEffect, PlayOnAwakeBurstsWhenItsObjectComesIn) {
    Fixture f(renderOptions());
    f.load(R"({"objects": [{"name": "Smoke", "components": [
        {"type": "ParticleEffect", "count": 5, "playOnAwake": true}]}]})");
    // No step is run after the load, so the burst must start during loading itself.
    EXPECT_EQ(effectOf(f.object("Smoke")).aliveCount(), 5);
}

TEST(ParticleEffect, TheSameBurstEveryRun) {
    auto positions = [] {
        Fixture f(renderOptions());
        f.load(kScene);
        SceneObject& copy = f.scene().instantiate(*f.scene().objects().front());
        copy.setActive(true);
        effectOf(copy).play();
        f.step(10);
        // The positions are copied out because the particles go with the fixture when the lambda
        // returns.
        std::vector<Vec3> out;
        for (const Particle& p : effectOf(copy).particles()) out.push_back(p.position);
        return out;
    };
    // The two runs use separate engines and must match exactly, in number and order too. Random
    // numbers that carried on from one engine to the next, or were seeded from the clock, would
    // break this.
    EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace ta::test
