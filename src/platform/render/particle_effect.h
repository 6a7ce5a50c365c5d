#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace ta {

/// One particle of a burst, in world space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    /// Seconds it lives, at most the effect's lifetime.
    float life = 1;
};

/// A burst of particles (fire, smoke, sparks) from its object: `count` particles leave at once
/// when it plays, live up to `lifetime` seconds of game time, and ease their size and colour
/// from start to end. Simulated on game time in every run, so its state is the same with and
/// without a window; the renderer only draws it.
class ParticleEffect : public Component {
public:
    static void describe(Describe<ParticleEffect>& d);

    int count = 30;
    /// The longest a particle lives; each lives between 70% and all of it.
    float lifetime = 1.0f;
    /// Starting speed in units per second; each particle gets between 60% and all of it.
    float speed = 3.0f;
    /// Spread of the directions: 0 straight along forward, 1 every direction.
    float spread = 1.0f;
    /// Downward pull in units per second squared (negative values rise, like smoke).
    float gravity = 0.0f;
    float startSize = 0.3f, endSize = 0.05f;
    Vec4 startColor{1, 0.8f, 0.2f, 1}, endColor{0.3f, 0.3f, 0.3f, 0};
    /// Light adds up where particles overlap (fire, sparks) instead of covering (smoke).
    bool additive = false;
    bool playOnAwake = false;

    /// Starts a burst now, over whatever particles are still alive.
    void play();
    /// True while particles of a burst are alive.
    bool isPlaying() const { return !particles_.empty(); }
    /// Particles alive now.
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    /// The live particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Vec4 colorOf(const Particle& p) const;

    void onEnable() override;
    void onUpdate() override;

private:
    /// A uniform number in [0, 1) from the effect's own generator, so that bursts never draw on
    /// the game's random numbers.
    float nextUnit();

    std::vector<Particle> particles_;
    int bursts_ = 0;
    uint32_t randomState_ = 0x9e3779b9u;
};

/// Copies an effect template to a world position and rotation, starts the burst of the copy's
/// root (when it has a ParticleEffect) and removes the copy `lifetime` seconds of game time later.
SceneObject& playEffectCopy(const SceneObject& effectTemplate, Vec3 position, Quat rotation, float lifetime);

}  // namespace ta
