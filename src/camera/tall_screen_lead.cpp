/*
 * Shifts CameraFollow's offsetDiff ahead by an amount taken from the screen's shape. onStart saves
 * the untouched offset, apply works from that saved value so that repeated calls don't pile up,
 * and onLateUpdate moves the camera by whatever applied_ changed.
 */
#include "camera/tall_screen_lead.h"

#include <algorithm>

#include "camera/camera_follow.h"
#include "platform/render/camera.h"

namespace ta {

namespace {
// At this width over height and below the whole lead applies.
constexpr float kTallestAspect = 0.5f;
}  // namespace

void TallScreenLead::describe(Describe<TallScreenLead>& d) { d.field("lead", &TallScreenLead::lead); }

float TallScreenLead::leadFor(float aspect) const {
    // With lead 6, an aspect of 0.5 gives 6, 0.75 gives 6 × 0.25 / 0.5 = 3, and 1 or wider gives
    // 0.
    return lead * std::clamp((1 - aspect) / (1 - kTallestAspect), 0.0f, 1.0f);
}

void TallScreenLead::onStart() {
    // Must come before apply, which overwrites offsetDiff.
    if (auto* follow = get<CameraFollow>()) baseOffset_ = follow->offsetDiff;
    apply();
    object().setPosition(object().position() + applied_);
}

void TallScreenLead::onLateUpdate() {
    // The window may be turned or resized during play.
    Vec3 before = applied_;
    apply();
    if (applied_ != before) object().setPosition(object().position() + applied_ - before);
}

void TallScreenLead::apply() {
    auto* follow = get<CameraFollow>();
    auto* camera = get<Camera>();
    if (!follow || !camera) return;
    const Vec2 screen = camera->screenSize();
    const Vec3 forward = object().forward();
    const Vec3 ahead = normalized(Vec3(forward.x, 0, forward.z));
    applied_ = ahead * leadFor(screen.x / screen.y);
    follow->offsetDiff = baseOffset_ + applied_;
}

}  // namespace ta
