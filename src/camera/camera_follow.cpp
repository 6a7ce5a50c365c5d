/*
 * Steers the camera in one of two ways: a held pointer drags it over the ground, and with no touch
 * and no pointer held it eases towards the target plus offsetDiff. The press stores the grabbed
 * point in hitDown; while the pointer stays down, the point now under it is compared with that
 * one. A press on excludeObject bars dragging until release.
 */
#include "camera/camera_follow.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/picking/pointer_raycast.h"

namespace ta {

void CameraFollow::describe(Describe<CameraFollow>& d) {
    d.field("targetObj", &CameraFollow::targetObj)
        .field("smoothMove", &CameraFollow::smoothMove)
        .field("offsetDiff", &CameraFollow::offsetDiff)
        .field("speedPan", &CameraFollow::speedPan)
        .field("excludeObject", &CameraFollow::excludeObject)
        .field("layerMask", &CameraFollow::layerMask)
        .field("canMoveOneFinger", &CameraFollow::canMoveOneFinger)
        .field("hitDown", &CameraFollow::hitDown)
        .field("hitPos", &CameraFollow::hitPos);
}

void CameraFollow::onLateUpdate() {
    Input* input = engine().service<Input>();
    if (!input) return;
    float dt = time().deltaTime();

    if (input->pointerWentDown()) {
        if (auto hit = pointerRaycast(scene(), input->pointerPosition(), kRayLength, layerMask)) {
            hitDown = hit->point;
            if (excludeObject && hit->owner() == excludeObject.get()) canMoveOneFinger = false;
        }
    }

    if (input->pointerHeld() && canMoveOneFinger) {
        if (auto hit = pointerRaycast(scene(), input->pointerPosition(), kRayLength, layerMask)) {
            hitPos = hit->point;
            Vec3 d = hitPos - hitDown;
            // Dropping the height difference keeps the camera level while it is dragged.
            d.y = 0;
            d *= kDragGain;
            object().setPosition(object().position() + Vec3(-d.x * dt * speedPan, 0, -d.z * dt * speedPan));
        }
    }

    // A press that began on excludeObject can't turn into a drag midway, because the permission
    // returns only here.
    if (input->touchCount() == 0 && !input->pointerHeld()) {
        canMoveOneFinger = true;
        if (targetObj) object().setPosition(lerp(object().position(), targetObj->position() + offsetDiff, dt * smoothMove));
    }
}

}  // namespace ta
