#include "platform/core/random.h"

#include <cmath>
#include <limits>

namespace ta {

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    // 24 random bits over [0, 2^24] inclusive make both ends reachable.
    uint32_t bits = engine_() % ((1u << 24) + 1);
    return min + (max - min) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(engine_);
}

}  // namespace ta
