#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/service.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_collisions.h"

namespace ta {

class PhysicsWorld;

/// The physics service: steps the world every 0.02 s of game time (never while the time scale
/// is 0), sends collision-begin and trigger-entry notices, and answers ray casts and sphere
/// overlaps. An object's layer is its collision group; masks have one bit per layer.
class Physics : public Service {
public:
    /// Every layer but the one that queries skip unless asked for it.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    Physics();
    ~Physics() override;

    /// The nearest collider that `ray` meets within `maxDistance`, on a layer of `layerMask`.
    /// The ray's direction need not be of unit length; a zero direction meets nothing.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers);
    /// Every collider on a layer of `layerMask` that overlaps the sphere, each once, in the
    /// order the colliders were created.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kDefaultRaycastLayers);

    /// The layers the loaded scene keeps apart (its "physics" section).
    const LayerCollisions& layerCollisions() const { return layers_; }

    std::vector<std::string> sceneSections() const override { return {"physics"}; }
    Json sceneSectionSchema(const std::string&) const override { return LayerCollisions::schema(); }
    void readSceneSection(const std::string& key, const Json& value) override;
    void sceneLoaded() override;
    void physicsStep(float seconds) override;

private:
    friend class Collider;
    friend class RigidBody;
    PhysicsWorld& world() { return *world_; }
    std::unique_ptr<PhysicsWorld> world_;
    LayerCollisions layers_;
    std::optional<LayerCollisions> pending_;
};

}  // namespace ta
