/*
 * Throws out particles in bursts and moves them by game time. play() appends to one list,
 * onUpdate() ages and moves what is in it and drops the expired, and sizeOf() and colorOf() blend
 * from start to end by the share of life spent. The random state belongs to the effect and carries
 * on from burst to burst, so successive bursts differ.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_time.h"
#include "platform/core/scene.h"

namespace ta {

namespace {
// A burst of more would not be seen as more, only slow the frame; bursts that overlap share the
// same budget of live particles.
constexpr int kMostPerBurst = 1000;
constexpr size_t kMostLive = 4 * kMostPerBurst;
bool isBurstSize(const int& count) {
    return count >= 0 && count <= kMostPerBurst;
}
}  // namespace

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("count", &ParticleEffect::count, &isBurstSize, "from 0 to 1000 particles")
        .field("lifetime", &ParticleEffect::lifetime)
        .field("speed", &ParticleEffect::speed)
        .field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("additive", &ParticleEffect::additive)
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .state("bursts", &ParticleEffect::bursts_)
        .message("play", &ParticleEffect::play);
}

// The state must not be 0, which xorshift can never leave; it starts non-zero and these steps keep
// it so.
float ParticleEffect::nextUnit() {
    // xorshift32: small, fast and the same on every platform.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The upper 24 bits fit a float exactly, so the result cannot round up to 1: the largest is
    // 16777215 / 16777216.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::play() {
    // Counted even when `count` is 0 or the budget leaves no room for a particle.
    ++bursts_;
    Vec3 origin = object().position();
    Vec3 forward = object().forward();
    // The budget cuts a burst short: with 3990 alive and a count of 30, only 10 join.
    for (int i = 0; i < count && particles_.size() < kMostLive; ++i) {
        // A uniform direction on the sphere, then leaned towards forward as the spread narrows.
        float z = nextUnit() * 2 - 1;
        // Equal slices of a sphere's height have equal areas, so a uniform z with a uniform angle
        // favours no direction.
        float angle = nextUnit() * 2 * std::numbers::pi_v<float>;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 anywhere(r * std::cos(angle), r * std::sin(angle), z);
        Vec3 direction = normalized(forward + (anywhere - forward) * std::clamp(spread, 0.0f, 1.0f));
        // The blend has no direction when its parts cancel, as at spread 0.5 with `anywhere`
        // straight behind.
        if (direction == Vec3(0)) direction = forward;
        Particle p;
        p.position = origin;
        // At speed 3 this gives from 1.8 up to 3 units per second.
        p.velocity = direction * speed * (0.6f + 0.4f * nextUnit());
        p.life = lifetime * (0.7f + 0.3f * nextUnit());
        particles_.push_back(p);
    }
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onUpdate() {
    float dt = time().deltaTime();
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity 10 over a step of 0.1 already moves the
        // particle down by 0.1 in that step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Dropped after ageing, so the survivors' share of life spent stays below 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleEffect::sizeOf(const Particle& p) const {
    return lerp(startSize, endSize, p.age / p.life);
}

Vec4 ParticleEffect::colorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

// This `lifetime` is the copy's, not the effect's: a shorter one removes the copy with particles
// still alive. The returned reference is of use only until then.
SceneObject& playEffectCopy(const SceneObject& effectTemplate, Vec3 position, Quat rotation, float lifetime) {
    Scene& scene = effectTemplate.scene();
    SceneObject& copy = scene.instantiate(effectTemplate, position, rotation);
    if (auto* effect = copy.get<ParticleEffect>()) effect->play();
    scene.destroy(copy, lifetime);
    return copy;
}

}  // namespace ta
