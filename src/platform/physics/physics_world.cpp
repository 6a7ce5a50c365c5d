#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/guarded_call.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_rays.h"

namespace ta {

namespace {

// What a collision object's user pointer holds.
enum ObjectTag { kOwnCollider = 1, kBody = 2 };

constexpr float kGravity = -9.81f;
// Bullet's rays are finite; this stands for "as far as the level goes".
constexpr float kLongestRay = 1e5f;
// Below these speeds (units and radians per second) for two seconds a body falls asleep until
// something touches, pushes or moves it; low enough that nothing still visibly moving stops.
constexpr float kSleepingSpeed = 0.05f;
constexpr float kSleepingTurn = 0.05f;

// Bullet's tree over a compound's children pays for itself only past a handful of them. Below
// that, a contact or a ray checks each child's box in turn, and the shape is one tree fewer to
// build and to free with its body.
constexpr size_t kCompoundTreeFrom = 8;

std::unique_ptr<btCompoundShape> makeCompound(size_t children) {
    return std::make_unique<btCompoundShape>(children >= kCompoundTreeFrom, static_cast<int>(children));
}

btTransform worldTransformOf(const SceneObject& o) { return btTransform(toBullet(o.rotation()), toBullet(o.position())); }

BodySettings settingsOf(const RigidBody& b) {
    return {b.mass, b.isKinematic, b.useGravity, b.detectCollisions(), b.freezeRotation, b.drag, b.angularDrag};
}

// Drag is velocity lost per second: the velocity falls by e^-drag each second, which is
// Bullet's damping d with (1 - d) = e^-drag.
float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

bool removalPending(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->removalPending()) return true;
    return false;
}

template <class Record>
void eraseRecord(std::vector<std::unique_ptr<Record>>& list, Record* r) {
    size_t slot = r->slot;
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
    list.pop_back();
}

struct Overlaps : btCollisionWorld::ContactResultCallback {
    explicit Overlaps(const btCollisionObject* probe) : probe(probe) {}
    const btCollisionObject* probe;
    std::vector<std::pair<const btCollisionObject*, int>> found;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports near misses within its contact margin.
        if (point.getDistance() > 0) return 0;
        if (a->getCollisionObject() == probe) found.emplace_back(b->getCollisionObject(), indexB);
        else found.emplace_back(a->getCollisionObject(), indexA);
        return 0;
    }
};

void deliver(SceneObject& target, const std::string& hook, const auto& call) {
    std::vector<Ref<Component>> components;
    for (auto& c : target.components()) components.emplace_back(c.get());
    for (auto& ref : components)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) guardedCall(*c, hook, [&] { call(*c); });
}

// The objects that hear about a collider's contacts: its own, and its rigid body's when that
// sits higher up.
std::vector<SceneObject*> listenersOf(const Collider& c) {
    std::vector<SceneObject*> out{&c.object()};
    if (RigidBody* body = c.attachedRigidBody(); body && &body->object() != &c.object()) out.push_back(&body->object());
    return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    world_.setGravity(btVector3(0, kGravity, 0));
    // The step works out the bounds of what is awake only. What sleeps (static geometry, bodies
    // at rest) keeps its bounds until the game moves it, and the sync then works them out.
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&layerFilter_);
}

bool PhysicsWorld::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A collider's group is the one bit of its layer.
    int layerA = std::countr_zero(static_cast<uint32_t>(a->m_collisionFilterGroup));
    int layerB = std::countr_zero(static_cast<uint32_t>(b->m_collisionFilterGroup));
    return layerA >= 32 || layerB >= 32 || !(ignores[layerA] >> layerB & 1u);
}

void PhysicsWorld::setLayerIgnores(const LayerIgnores& ignores) {
    if (ignores == layerFilter_.ignores) return;
    layerFilter_.ignores = ignores;
    // Pairs made under the old rules go: everything in the world goes out and in again.
    for (auto& r : colliders_)
        if (r->inWorld) {
            world_.removeCollisionObject(r->own.get());
            world_.addCollisionObject(r->own.get(), r->group, r->mask);
        }
    for (auto& b : bodies_)
        if (b->inWorld) {
            world_.removeRigidBody(b->rigid.get());
            world_.addRigidBody(b->rigid.get(), b->group, b->mask);
            b->rigid->activate(true);
        }
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& r : colliders_) setInWorld(*r, false, 0, 0);
    for (auto& b : bodies_) setInWorld(*b, false, 0, 0);
}

// ---- membership ----

void PhysicsWorld::attach(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->slot = colliders_.size();
    collider.record_ = record.get();
    mirrors_[&collider.object()].colliders.push_back(record.get());
    colliders_.push_back(std::move(record));
    place(*collider.record_);
}

void PhysicsWorld::detach(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (!r) return;
    unplace(*r);
    collider.record_ = nullptr;
    forgetMirror(collider.object(), [r](Mirror& m) { std::erase(m.colliders, r); });
    eraseRecord(colliders_, r);
}

void PhysicsWorld::attach(RigidBody& body) {
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->slot = bodies_.size();
    record->compound = makeCompound(0);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, record->compound.get());
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserIndex(kBody);
    record->rigid->setUserPointer(record.get());
    record->rigid->setLinearVelocity(toBullet(body.velocity_));
    body.record_ = record.get();
    mirrors_[&body.object()].body = record.get();
    bodies_.push_back(std::move(record));
    structureChanged_ = true;
    watch(body.object());
    reseatSubtree(body.object());
}

void PhysicsWorld::detach(RigidBody& body) {
    BodyRecord* b = body.record_;
    if (!b) return;
    setInWorld(*b, false, 0, 0);
    body.velocity_ = fromBullet(b->rigid->getLinearVelocity());
    body.record_ = nullptr;
    forgetMirror(body.object(), [](Mirror& m) { m.body = nullptr; });
    reseatFollowers(*b);
    eraseRecord(bodies_, b);
    structureChanged_ = true;
}

template <class Change>
void PhysicsWorld::forgetMirror(const SceneObject& o, Change change) {
    auto found = mirrors_.find(&o);
    if (found == mirrors_.end()) return;
    change(found->second);
    if (found->second.colliders.empty() && !found->second.body) mirrors_.erase(found);
}

void PhysicsWorld::reseatSubtree(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (Collider* c : o->getAll<Collider>())
            if (c->record_) {
                unplace(*c->record_);
                place(*c->record_);
            }
        stack.insert(stack.end(), o->children().begin(), o->children().end());
    }
}

void PhysicsWorld::reseatFollowers(BodyRecord& b) {
    std::vector<ColliderRecord*> moved = b.parts;
    moved.insert(moved.end(), b.followers.begin(), b.followers.end());
    for (auto* r : moved) unplace(*r);
    // Colliders of objects that are being hidden or removed with the body leave the world in
    // this same pass: placing them on their own first would build objects only to drop them.
    for (auto* r : moved)
        if (r->collider->object().activeInHierarchy()) place(*r);
}

void PhysicsWorld::place(ColliderRecord& r) {
    structureChanged_ = true;
    watch(r.collider->object());
    r.version = ~std::uint64_t{0};
    RigidBody* body = r.collider->attachedRigidBody();
    BodyRecord* owner = body ? body->record_ : nullptr;
    bool isPart = owner && !r.collider->isTrigger && !dynamic_cast<const MeshCollider*>(r.collider);
    if (isPart) {
        r.body = owner;
        owner->parts.push_back(&r);
        owner->partsDirty = true;
        return;
    }
    r.follows = owner;
    if (owner) owner->followers.push_back(&r);
    r.own = std::make_unique<btCollisionObject>();
    r.own->setUserIndex(kOwnCollider);
    r.own->setUserPointer(&r);
    int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.own->setCollisionFlags(flags);
    // Static geometry sleeps, so that Bullet never pairs it with other static geometry.
    r.own->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    r.builtScale = Vec3(-1);
}

void PhysicsWorld::unplace(ColliderRecord& r) {
    structureChanged_ = true;
    if (r.body) {
        auto& parts = r.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &r), parts.end());
        r.body->partsDirty = true;
        r.body = nullptr;
    }
    setInWorld(r, false, 0, 0);
    r.own.reset();
    r.shape = {};
    if (r.follows) {
        auto& followers = r.follows->followers;
        followers.erase(std::remove(followers.begin(), followers.end(), &r), followers.end());
    }
    r.follows = nullptr;
}

void PhysicsWorld::setInWorld(ColliderRecord& r, bool in, int group, int mask) {
    if (r.inWorld == in && (!in || (r.group == group && r.mask == mask))) return;
    if (r.inWorld) world_.removeCollisionObject(r.own.get());
    r.inWorld = in;
    r.group = group;
    r.mask = mask;
    if (in) world_.addCollisionObject(r.own.get(), group, mask);
}

void PhysicsWorld::setInWorld(BodyRecord& b, bool in, int group, int mask) {
    if (b.inWorld == in && (!in || (b.group == group && b.mask == mask))) return;
    if (b.inWorld) world_.removeRigidBody(b.rigid.get());
    b.inWorld = in;
    b.group = group;
    b.mask = mask;
    if (!in) return;
    world_.addRigidBody(b.rigid.get(), group, mask);
    // Its pairs are made anew; a sleeping body would miss the ones with other sleepers.
    b.rigid->activate(true);
}

void PhysicsWorld::pushVelocity(RigidBody& body) {
    body.record_->rigid->setLinearVelocity(toBullet(body.velocity_));
    body.record_->rigid->activate(true);
}

// ---- keeping Bullet up to the scene ----

void PhysicsWorld::watch(SceneObject& o) {
    o.setMirrored();
    scene_ = &o.scene();
}

void PhysicsWorld::syncIfChanged() {
    // Of a body's settings only `detectCollisions` changes what a query finds, and switching it
    // marks the structure changed; the others wait for the step.
    if (structureChanged_ || !scene_) return sync();
    // Only what moved since the last sync: enemies that each turn and then look cost a query
    // what they moved, not the whole world.
    scene_->takeMoved(moved_);
    for (const Ref<SceneObject>& moved : moved_) {
        auto found = mirrors_.find(moved.get());
        if (found == mirrors_.end()) continue;
        Mirror& m = found->second;
        // A part on the body's own object comes up to date with the body, once.
        BodyRecord* own = m.body;
        if (m.checked != structureGeneration_) {
            m.checked = structureGeneration_;
            m.onlyBodyParts = own && std::all_of(m.colliders.begin(), m.colliders.end(),
                                                 [own](const ColliderRecord* r) { return r->body == own; });
        }
        for (size_t i = 0; i < m.colliders.size() && !m.onlyBodyParts; ++i)
            if (ColliderRecord* r = m.colliders[i]; !r->body) syncOwn(*r);
            else if (r->body != own) syncBody(*r->body);
        if (own) syncBody(*own);
    }
    moved_.clear();
}

void PhysicsWorld::sync() {
    if (scene_) {
        scene_->takeMoved(moved_);
        moved_.clear();
    }
    for (auto& b : bodies_) syncBody(*b);
    if (structureChanged_) {
        ++structureGeneration_;
        // Parts come up to date with their bodies: only colliders of their own are visited.
        ownColliders_.clear();
        for (auto& r : colliders_)
            if (r->own) ownColliders_.push_back(r.get());
    }
    for (ColliderRecord* r : ownColliders_) syncOwn(*r);
    structureChanged_ = false;
}

void PhysicsWorld::syncOwn(ColliderRecord& r) {
    if (!r.own) return;
    SceneObject& o = r.collider->object();
    // The world scale is worked out only when the transform changed: the step syncs every
    // collider, and most stand still.
    if (std::uint64_t version = o.transformVersion(); version != r.version) {
        r.version = version;
        Vec3 scale = o.worldScale();
        r.hidden = isVanishingScale(scale);
        if (!r.hidden && scale != r.builtScale) {
            setInWorld(r, false, 0, 0);
            r.shape = makeBulletShape(r.collider->shape());
            r.builtScale = scale;
            if (r.shape.shape) r.own->setCollisionShape(r.shape.shape.get());
        }
        r.own->setWorldTransform(worldTransformOf(o) * r.shape.offset);
        if (r.inWorld && (!aabbsFollow_ || !r.own->isActive())) world_.updateSingleAabb(r.own.get());
        // Static geometry sleeps, and Bullet tests nothing between two sleepers: a collider
        // that the game moves (or makes) wakes the bodies it now overlaps.
        if (!r.follows && r.shape.shape) wakeBodiesAround(*r.own);
    }
    bool quiet = r.follows && !r.follows->body->detectCollisions();
    int group = quiet ? 0 : 1 << o.layer();
    int mask = quiet ? 0 : Physics::kAllLayers;
    setInWorld(r, !r.hidden && r.shape.shape != nullptr, group, mask);
}

void PhysicsWorld::wakeBodiesAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == kBody && !other->isActive()) other->activate(true);
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    broadphase_.aabbTest(low, high, waker);
}

void PhysicsWorld::syncBody(BodyRecord& b) {
    RigidBody& body = *b.body;
    SceneObject& o = body.object();
    if (!b.configured || !(settingsOf(body) == b.applied)) configure(b);
    std::uint64_t version = o.transformVersion();
    // Parts on child objects sit where their objects are; a change of scale rebuilds the shape.
    if (b.partsOnBody && !b.partsDirty && version != b.partsVersion && o.worldScale() != b.partsScale) b.partsDirty = true;
    for (size_t i = 0; i < b.parts.size() && !b.partsDirty && !b.partsOnBody; ++i) {
        SceneObject& po = b.parts[i]->collider->object();
        if (b.partVersions.size() == b.parts.size() && po.transformVersion() == b.partVersions[i]) continue;
        if (po.worldScale() != b.parts[i]->builtScale) b.partsDirty = true;
        else if (&po != &o) {
            auto child = std::find(b.children.begin(), b.children.end(), b.parts[i]);
            if (child != b.children.end())
                b.compound->updateChildTransform(int(child - b.children.begin()),
                                                 worldTransformOf(o).inverse() * worldTransformOf(po) * b.parts[i]->shape.offset);
        }
    }
    if (b.partsDirty) rebuildCompound(b);
    if (b.partsOnBody) {
        b.partsVersion = version;
    } else {
        b.partVersions.resize(b.parts.size());
        for (size_t i = 0; i < b.parts.size(); ++i) b.partVersions[i] = b.parts[i]->collider->object().transformVersion();
    }
    if (version != b.version) {
        b.version = version;
        b.hidden = isVanishingScale(o.worldScale());
        btTransform t = worldTransformOf(o);
        b.rigid->setWorldTransform(t);
        // A kinematic body keeps its last placement as the interpolation start, from which
        // Bullet works out the velocity with which it pushes.
        if (!body.isKinematic) b.rigid->setInterpolationWorldTransform(t);
        b.rigid->activate(true);
        if (b.inWorld && !aabbsFollow_) world_.updateSingleAabb(b.rigid.get());
    }
    int group = body.detectCollisions() ? 1 << o.layer() : 0;
    int mask = body.detectCollisions() ? Physics::kAllLayers : 0;
    setInWorld(b, !b.hidden, group, mask);
}

void PhysicsWorld::rebuildCompound(BodyRecord& b) {
    bool wasIn = b.inWorld;
    setInWorld(b, false, 0, 0);
    SceneObject& o = b.body->object();
    auto compound = makeCompound(b.parts.size());
    b.children.clear();
    btTransform toBody = worldTransformOf(o).inverse();
    for (ColliderRecord* part : b.parts) {
        SceneObject& po = part->collider->object();
        part->builtScale = po.worldScale();
        part->shape = {};
        if (isVanishingScale(part->builtScale)) continue;
        part->shape = makeBulletShape(part->collider->shape());
        if (!part->shape.shape) continue;
        btTransform local = &po == &o ? part->shape.offset : toBody * worldTransformOf(po) * part->shape.offset;
        compound->addChildShape(local, part->shape.shape.get());
        b.children.push_back(part);
    }
    // One collider at the body's origin is its shape as it stands: no compound to walk in
    // every contact test.
    bool plain = b.children.size() == 1 && &b.children[0]->collider->object() == &o &&
                 b.children[0]->shape.offset == btTransform::getIdentity();
    b.rigid->setCollisionShape(plain ? b.children[0]->shape.shape.get() : static_cast<btCollisionShape*>(compound.get()));
    b.compound = std::move(compound);
    b.partsDirty = false;
    b.partsOnBody = !b.parts.empty() &&
                    std::all_of(b.parts.begin(), b.parts.end(), [&](ColliderRecord* p) { return &p->collider->object() == &o; });
    b.partsScale = o.worldScale();
    configure(b);
    if (wasIn) setInWorld(b, true, b.group, b.mask);
}

void PhysicsWorld::configure(BodyRecord& b) {
    RigidBody& body = *b.body;
    bool wasIn = b.inWorld;
    int group = b.group, mask = b.mask;
    setInWorld(b, false, 0, 0);
    btRigidBody& rigid = *b.rigid;
    float mass = body.isKinematic ? 0 : std::max(body.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (b.compound->getNumChildShapes() > 0) rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.4f * mass);
    }
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body.detectCollisions()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);
    rigid.setSleepingThresholds(kSleepingSpeed, kSleepingTurn);
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
    int bodyFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!body.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(bodyFlags);
    rigid.setGravity(body.useGravity ? btVector3(0, kGravity, 0) : btVector3(0, 0, 0));
    rigid.setDamping(dampingOf(body.drag), dampingOf(body.angularDrag));
    rigid.setAngularFactor(body.freezeRotation ? 0 : 1);
    if (body.freezeRotation) rigid.setAngularVelocity(btVector3(0, 0, 0));
    b.applied = settingsOf(body);
    b.configured = true;
    if (wasIn) setInWorld(b, true, group, mask);
}

// ---- stepping ----

void PhysicsWorld::step(float seconds) {
    // The step works out the bounds of what is awake before it looks for contacts: placing
    // those here as well would do that work twice for whatever moved since the last query.
    aabbsFollow_ = seconds > 0;
    sync();
    aabbsFollow_ = false;
    applyForces();
    world_.stepSimulation(seconds, 0);
    writeBack();
    notify(touchesBegun());
}

void PhysicsWorld::applyForces() {
    moving_.clear();
    for (auto& b : bodies_) {
        RigidBody& body = *b->body;
        bool moves = b->inWorld && !body.isKinematic;
        if (moves) moving_.push_back(b.get());
        if (body.pendingForce_ == Vec3(0)) continue;
        if (moves) {
            b->rigid->applyCentralForce(toBullet(body.pendingForce_));
            b->rigid->activate(true);
        }
        body.pendingForce_ = Vec3(0);
    }
}

void PhysicsWorld::writeBack() {
    // Nothing leaves the world or switches during the step: the bodies it moves are those that
    // took their forces just before.
    for (BodyRecord* b : moving_) {
        RigidBody& body = *b->body;
        SceneObject& o = body.object();
        const btTransform& t = b->rigid->getWorldTransform();
        o.setPosition(fromBullet(t.getOrigin()));
        o.setRotation(fromBullet(t.getRotation()));
        body.velocity_ = fromBullet(b->rigid->getLinearVelocity());
        b->version = o.transformVersion();
        // Parts on child objects moved with the body and still sit where the compound has them.
        for (size_t i = 0; i < b->parts.size() && i < b->partVersions.size(); ++i)
            if (&b->parts[i]->collider->object() != &o) b->partVersions[i] = b->parts[i]->collider->object().transformVersion();
    }
}

Collider* PhysicsWorld::colliderAt(const btCollisionObject* object, int childIndex) const {
    void* p = object->getUserPointer();
    if (object->getUserIndex() == kOwnCollider) return static_cast<ColliderRecord*>(p)->collider;
    auto* b = static_cast<BodyRecord*>(p);
    if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[childIndex]->collider;
    return b->children.size() == 1 ? b->children[0]->collider : nullptr;
}

std::vector<PhysicsWorld::Touch> PhysicsWorld::touchesBegun() {
    std::vector<Touch> now;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        Collider* a = colliderAt(m->getBody0(), p.m_index0);
        Collider* b = colliderAt(m->getBody1(), p.m_index1);
        if (!a || !b || a == b) continue;
        if (a->serial() > b->serial()) std::swap(a, b);
        Vec3 point = (fromBullet(p.getPositionWorldOnA()) + fromBullet(p.getPositionWorldOnB())) * 0.5f;
        now.push_back({a->serial(), b->serial(), a, b, point});
    }
    auto key = [](const Touch& t) { return std::make_pair(t.first, t.second); };
    std::stable_sort(now.begin(), now.end(), [&](const Touch& x, const Touch& y) { return key(x) < key(y); });
    now.erase(std::unique(now.begin(), now.end(), [&](const Touch& x, const Touch& y) { return key(x) == key(y); }), now.end());
    std::vector<Touch> begun;
    std::vector<std::pair<unsigned long, unsigned long>> keys;
    for (const Touch& t : now) {
        keys.push_back(key(t));
        if (!std::binary_search(touching_.begin(), touching_.end(), key(t))) begun.push_back(t);
    }
    touching_ = std::move(keys);
    return begun;
}

void PhysicsWorld::notify(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        // An earlier notice of this step may have switched a collider off or removed its object.
        if (!t.a->record_ || !t.b->record_ || removalPending(t.a->object()) || removalPending(t.b->object())) continue;
        if (t.a->isTrigger || t.b->isTrigger) {
            for (SceneObject* o : listenersOf(*t.a))
                deliver(*o, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*t.b); });
            for (SceneObject* o : listenersOf(*t.b))
                deliver(*o, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*t.a); });
        } else {
            for (SceneObject* o : listenersOf(*t.a))
                deliver(*o, "onCollisionBegin", [&](Component& c) { c.onCollisionBegin(Collision{t.b, t.point}); });
            for (SceneObject* o : listenersOf(*t.b))
                deliver(*o, "onCollisionBegin", [&](Component& c) { c.onCollisionBegin(Collision{t.a, t.point}); });
        }
    }
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, int layerMask) {
    Vec3 direction = normalized(ray.direction);
    if (direction == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
    syncIfChanged();
    float length = std::min(maxDistance, kLongestRay);
    btVector3 from = toBullet(ray.origin), to = toBullet(ray.origin + direction * length);
    NearestHit result(from, to);
    result.m_collisionFilterGroup = Physics::kAllLayers;
    result.m_collisionFilterMask = layerMask;
    castRay(world_, from, to, result);
    if (!result.hasHit()) return std::nullopt;
    Collider* collider = colliderAt(result.m_collisionObject, result.childIndex);
    if (!collider) return std::nullopt;
    RaycastHit hit;
    hit.point = fromBullet(result.m_hitPointWorld);
    hit.normal = normalized(fromBullet(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = collider;
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, int layerMask) {
    if (!(radius > 0)) return {};
    syncIfChanged();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    Overlaps result(&probe);
    result.m_collisionFilterGroup = Physics::kAllLayers;
    result.m_collisionFilterMask = layerMask;
    world_.contactTest(&probe, result);
    std::vector<Collider*> out;
    for (auto& [object, index] : result.found)
        if (Collider* c = colliderAt(object, index)) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace ta
