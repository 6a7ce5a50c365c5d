#pragma once
// The Bullet world behind the Physics service and how the scene's colliders and bodies live in
// it. Internal to the physics library (and the benchmarks that measure it against bare Bullet).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/collision.h"

namespace ta {

class Collider;
class RigidBody;
class Scene;
class SceneObject;
struct BodyRecord;

/// A collider in the world: a part of its rigid body's compound shape, or a collision object of
/// its own (static geometry, triggers and meshes; those on a rigid body follow it).
struct ColliderRecord {
    Collider* collider = nullptr;
    size_t slot = 0;
    /// The body whose compound shape holds this collider; null when it has its own object.
    BodyRecord* body = nullptr;
    /// The body an own object follows; null for static geometry.
    BodyRecord* follows = nullptr;
    BulletShape shape;
    std::unique_ptr<btCollisionObject> own;
    Vec3 builtScale{-1};
    std::uint64_t version = ~std::uint64_t{0};
    /// Scaled to nothing at `version`: out of the world.
    bool hidden = false;
    bool inWorld = false;
    int group = 0;
    int mask = 0;
};

/// The switches of a rigid body as last given to Bullet.
struct BodySettings {
    float mass = 0;
    bool isKinematic = false, useGravity = false, detectCollisions = false, freezeRotation = false;
    float drag = 0, angularDrag = 0;
    bool operator==(const BodySettings&) const = default;
};

struct BodyRecord {
    RigidBody* body = nullptr;
    size_t slot = 0;
    /// The body's shape: its one collider's own shape when that sits at the body's origin,
    /// else a compound of its colliders (empty without any).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    /// Colliders of the compound, and those the compound's children stand for, by child index.
    std::vector<ColliderRecord*> parts;
    std::vector<ColliderRecord*> children;
    /// Colliders with objects of their own that follow this body.
    std::vector<ColliderRecord*> followers;
    std::vector<std::uint64_t> partVersions;
    bool partsDirty = true;
    /// Every part sits on the body's own object: one version and one scale stand for them all,
    /// and a sync of the body need not visit them.
    bool partsOnBody = false;
    std::uint64_t partsVersion = 0;
    Vec3 partsScale{-1};
    BodySettings applied;
    bool configured = false;
    std::uint64_t version = ~std::uint64_t{0};
    /// Scaled to nothing at `version`: out of the world.
    bool hidden = false;
    bool inWorld = false;
    int group = 0;
    int mask = 0;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void attach(Collider& collider);
    void detach(Collider& collider);
    void attach(RigidBody& body);
    void detach(RigidBody& body);
    static void pushVelocity(RigidBody& body);
    /// A body switched a setting that queries see (`detectCollisions`): the next query syncs.
    void settingsChanged() { structureChanged_ = true; }

    /// One fixed step: bring Bullet up to the scene, step, write dynamic bodies back, notify.
    void step(float seconds);
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, int layerMask);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask);

    /// The bare Bullet world, for measuring the service against it.
    btDiscreteDynamicsWorld& bullet() { return world_; }
    /// Brings Bullet up to the whole scene now (the queries catch up with what moved themselves).
    void sync();
    /// Per layer, the layers whose objects its objects pass through (bit n: layer n). Queries
    /// still find every layer.
    using LayerIgnores = std::array<uint32_t, 32>;
    void setLayerIgnores(const LayerIgnores& ignores);

private:
    struct Touch {
        unsigned long first, second;
        Collider* a;
        Collider* b;
        Vec3 point;
    };

    void place(ColliderRecord& r);
    void unplace(ColliderRecord& r);
    void reseatSubtree(SceneObject& root);
    void reseatFollowers(BodyRecord& b);
    void watch(SceneObject& o);
    /// The records of one object's own colliders and body: what a move of it changes.
    struct Mirror {
        std::vector<ColliderRecord*> colliders;
        BodyRecord* body = nullptr;
        /// Every collider is a part of `body`, as of structure generation `checked`: a move
        /// then needs only the body's sync.
        bool onlyBodyParts = false;
        std::uint64_t checked = ~std::uint64_t{0};
    };
    template <class Change>
    void forgetMirror(const SceneObject& o, Change change);
    void syncIfChanged();
    void syncOwn(ColliderRecord& r);
    void syncBody(BodyRecord& b);
    void wakeBodiesAround(const btCollisionObject& object);
    void rebuildCompound(BodyRecord& b);
    void configure(BodyRecord& b);
    void setInWorld(ColliderRecord& r, bool in, int group, int mask);
    void setInWorld(BodyRecord& b, bool in, int group, int mask);
    void applyForces();
    void writeBack();
    std::vector<Touch> touchesBegun();
    void notify(const std::vector<Touch>& touches);
    Collider* colliderAt(const btCollisionObject* object, int childIndex) const;

    struct LayerFilter : btOverlapFilterCallback {
        LayerIgnores ignores{};
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    LayerFilter layerFilter_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    /// The colliders with objects of their own, in the order of `colliders_`; made again after
    /// the structure changed.
    std::vector<ColliderRecord*> ownColliders_;
    /// The bodies physics moves in this step (dynamic and in the world), in the order of `bodies_`.
    std::vector<BodyRecord*> moving_;
    std::unordered_map<const SceneObject*, Mirror> mirrors_;
    /// The objects moved since the last sync, taken from the scene; empty between syncs.
    std::vector<Ref<SceneObject>> moved_;
    /// Pairs of collider serials that touched at the end of the last step, sorted.
    std::vector<std::pair<unsigned long, unsigned long>> touching_;
    bool structureChanged_ = true;
    /// Counts the syncs that followed a change of structure.
    std::uint64_t structureGeneration_ = 0;
    /// Set while the step's own sync runs: the step updates the bounds of what is awake itself.
    bool aabbsFollow_ = false;
    /// The scene of the objects mirrored here, which lists those that moved.
    Scene* scene_ = nullptr;
};

}  // namespace ta
