/*
 * Joins camera and physics: the scene's main camera turns the screen point into a world ray, and
 * the physics service finds what that ray hits.
 */
#include "platform/picking/pointer_raycast.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace ta {

std::optional<RaycastHit> pointerRaycast(Scene& scene, Vec2 screen, float maxDistance, int layerMask) {
    Camera* camera = Camera::main(scene);
    Physics* physics = scene.engine().service<Physics>();
    if (!camera || !physics) return std::nullopt;
    return physics->raycast(camera->screenPointToRay(screen), maxDistance, layerMask);
}

}  // namespace ta
