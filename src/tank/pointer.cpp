/*
 * Shrinks its object a little every frame, by a share of the scale still left.
 */
#include "tank/pointer.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace ta {

namespace {
constexpr float kShrinkRate = 6.0f;
}

void pointer::describe(Describe<pointer>& d) {
    d.state("point", &pointer::point).state("origScale", &pointer::origScale).state("zeroScale", &pointer::zeroScale);
}

void pointer::onStart() {
    origScale = object().localScale();
    point = true;
    zeroScale = Vec3(0);
}

void pointer::onUpdate() {
    if (!point) return;
    // The cap at 1 keeps a long frame from overshooting into negative scale; a frame of 1/60 s
    // gives 0.1.
    float t = std::min(kShrinkRate * time().deltaTime(), 1.0f);
    Vec3 scale = object().localScale();
    object().setLocalScale(scale + (zeroScale - scale) * t);
}

}  // namespace ta
