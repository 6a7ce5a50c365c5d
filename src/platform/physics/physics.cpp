/*
 * Forwards queries and steps to the world it owns, and holds a scene's layer rules back until
 * loading ends.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace ta {

Physics::Physics() : world_(std::make_unique<PhysicsWorld>()) {}
// Defaulted here because unique_ptr needs the complete PhysicsWorld to delete it.
Physics::~Physics() = default;

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, int layerMask) {
    return world_->raycast(ray, maxDistance, layerMask);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask) {
    return world_->overlapSphere(center, radius, layerMask);
}

void Physics::readSceneSection(const std::string&, const Json& value) { pending_ = LayerCollisions::fromJson(value); }

void Physics::sceneLoaded() {
    // Without a section, pending_ is empty and the previous scene's rules are cleared.
    layers_ = pending_.value_or(LayerCollisions{});
    pending_.reset();
    world_->setLayerIgnores(layers_.ignores);
}

void Physics::physicsStep(float seconds) { world_->step(seconds); }

}  // namespace ta
