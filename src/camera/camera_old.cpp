/*
 * Eases the object towards target plus offset by smooth times the frame time; without a target it
 * stays put.
 */
#include "camera/camera_old.h"

namespace ta {

void CameraOld::describe(Describe<CameraOld>& d) {
    d.field("target", &CameraOld::target).field("smooth", &CameraOld::smooth).field("offset", &CameraOld::offset);
}

void CameraOld::onLateUpdate() {
    if (!target) return;
    object().setPosition(lerp(object().position(), target->position() + offset, time().deltaTime() * smooth));
}

}  // namespace ta
