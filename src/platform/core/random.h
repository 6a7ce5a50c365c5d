#pragma once
#include <cstdint>
#include <random>

namespace ta {

/// The game's only source of random numbers; seed it for replayable runs.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void seed(uint32_t seed) { engine_.seed(seed); }
    /// Uniform float in the closed range [min, max].
    float range(float min, float max);
    /// Uniform integer in the half-open range [min, max); min when the range is empty.
    int range(int min, int max);

private:
    std::mt19937 engine_;
};

}  // namespace ta
