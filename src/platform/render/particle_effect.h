#pragma once
#include "platform/core/component.h"

namespace ta {

/// A burst of particles (fire, smoke, sparks) from its object: `count` particles leave at once
/// when it plays, live `lifetime` seconds, and ease their size and colour from start to end.
class ParticleEffect : public Component {
public:
    static void describe(Describe<ParticleEffect>& d);

    int count = 30;
    float lifetime = 1.0f;
    float speed = 3.0f;
    /// Spread of the directions: 0 straight along forward, 1 every direction.
    float spread = 1.0f;
    float gravity = 0.0f;
    float startSize = 0.3f, endSize = 0.05f;
    Vec4 startColor{1, 0.8f, 0.2f, 1}, endColor{0.3f, 0.3f, 0.3f, 0};
    bool playOnAwake = false;

    /// Starts a burst now.
    void play();
    /// True while particles of a burst are alive.
    bool isPlaying() const;
    /// Particles alive now.
    int aliveCount() const;
};

}  // namespace ta
