#include "platform/physics/shape_rays.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ta {

namespace {

/// A ray that starts this close to a shape, or inside it, does not meet it. Bullet's own test
/// stops its walk this close to a surface, so a ray cast from where an object stands on the
/// floor, or from the foot of its own capsule, meets neither there.
constexpr btScalar kSkin = 0.01f;

/// A ray in a shape's frame: where it starts, its unit direction, and how far a hit still counts.
struct LocalRay {
    btVector3 origin, direction;
    btScalar reach;
};

/// Where a ray enters a shape: the distance along it and the outward normal, in the shape's frame.
struct Entry {
    btScalar distance;
    btVector3 normal;
    /// The child of a compound that was met; -1 for a shape of its own.
    int child = -1;
};

LocalRay inFrame(const btTransform& frame, const LocalRay& ray) {
    btMatrix3x3 inverse = frame.getBasis().transpose();
    return {frame.invXform(ray.origin), inverse * ray.direction, ray.reach};
}

std::optional<Entry> nearer(std::optional<Entry> a, std::optional<Entry> b) {
    if (!a) return b;
    if (!b) return a;
    return b->distance < a->distance ? b : a;
}

std::optional<Entry> enterBox(const btBoxShape& box, const LocalRay& ray) {
    // Bullet's box keeps its margin inside: with it, the box is as large as it was made.
    btVector3 half = box.getHalfExtentsWithMargin();
    if (std::abs(ray.origin.x()) <= half.x() + kSkin && std::abs(ray.origin.y()) <= half.y() + kSkin &&
        std::abs(ray.origin.z()) <= half.z() + kSkin)
        return std::nullopt;
    btScalar enter = 0, exit = ray.reach;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        btScalar o = ray.origin[i], d = ray.direction[i];
        if (d == 0) {
            if (o < -half[i] || o > half[i]) return std::nullopt;
            continue;
        }
        btScalar near = (-std::copysign(half[i], d) - o) / d;
        btScalar far = (std::copysign(half[i], d) - o) / d;
        if (near > enter) {
            enter = near;
            face = i;
        }
        exit = std::min(exit, far);
        if (enter > exit) return std::nullopt;
    }
    if (face < 0) return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[face] = ray.direction[face] > 0 ? -1 : 1;
    return Entry{enter, normal};
}

std::optional<Entry> enterSphere(btScalar radius, const btVector3& center, const LocalRay& ray) {
    btVector3 offset = ray.origin - center;
    btScalar along = offset.dot(ray.direction);
    if (offset.length2() <= (radius + kSkin) * (radius + kSkin) || along >= 0) return std::nullopt;
    btScalar outside = offset.length2() - radius * radius;
    btScalar square = along * along - outside;
    if (square < 0) return std::nullopt;
    btScalar distance = -along - std::sqrt(square);
    if (distance > ray.reach) return std::nullopt;
    return Entry{distance, (offset + ray.direction * distance) / radius};
}

std::optional<Entry> enterCapsule(const btCapsuleShape& capsule, const LocalRay& ray) {
    int up = capsule.getUpAxis();
    btScalar radius = capsule.getRadius(), half = capsule.getHalfHeight();
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = std::clamp(ray.origin[up], -half, half);
    if ((ray.origin - onAxis).length2() <= (radius + kSkin) * (radius + kSkin)) return std::nullopt;

    // The side, seen along the axis: a circle.
    std::optional<Entry> side;
    btVector3 origin = ray.origin, direction = ray.direction;
    origin[up] = 0;
    direction[up] = 0;
    btScalar a = direction.length2(), b = origin.dot(direction), c = origin.length2() - radius * radius;
    if (a > 1e-12f && c > 0 && b < 0 && b * b - a * c >= 0) {
        btScalar distance = (-b - std::sqrt(b * b - a * c)) / a;
        btScalar height = ray.origin[up] + ray.direction[up] * distance;
        if (distance <= ray.reach && std::abs(height) <= half)
            side = Entry{distance, (origin + direction * distance) / radius};
    }
    // The ends: the halves of two spheres. Where such a sphere is met within the side's length,
    // the side was met first.
    btVector3 top(0, 0, 0), bottom(0, 0, 0);
    top[up] = half;
    bottom[up] = -half;
    return nearer(side, nearer(enterSphere(radius, top, ray), enterSphere(radius, bottom, ray)));
}

bool inClosedForm(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE: return true;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                int type = compound.getChildShape(i)->getShapeType();
                if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
                    return false;
            }
            return true;
        }
        default: return false;
    }
}

/// The entry of a box, sphere or capsule (not a compound).
std::optional<Entry> enterConvex(const btCollisionShape& shape, const LocalRay& ray) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: return enterBox(static_cast<const btBoxShape&>(shape), ray);
        case SPHERE_SHAPE_PROXYTYPE:
            return enterSphere(static_cast<const btSphereShape&>(shape).getRadius(), btVector3(0, 0, 0), ray);
        case CAPSULE_SHAPE_PROXYTYPE: return enterCapsule(static_cast<const btCapsuleShape&>(shape), ray);
        default: return std::nullopt;
    }
}

/// The entry of a shape that inClosedForm takes, in the frame of the shape.
std::optional<Entry> enter(const btCollisionShape& shape, const LocalRay& ray) {
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return enterConvex(shape, ray);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    std::optional<Entry> best;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform& frame = compound.getChildTransform(i);
        if (auto entry = enterConvex(*compound.getChildShape(i), inFrame(frame, ray))) {
            entry->normal = frame.getBasis() * entry->normal;
            entry->child = i;
            best = nearer(best, entry);
        }
    }
    return best;
}

/// Visits what the broadphase finds along the ray, as Bullet's own ray test does.
class Visit : public btBroadphaseRayCallback {
public:
    Visit(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
        : from_(from), to_(to), length_((to - from).length()), direction_((to - from) / length_), callback_(callback) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length_;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& frame = object->getWorldTransform();
        if (!inClosedForm(shape)) {
            btTransform from(btMatrix3x3::getIdentity(), from_), to(btMatrix3x3::getIdentity(), to_);
            btCollisionWorld::rayTestSingle(from, to, object, &shape, frame, callback_);
            return true;
        }
        std::optional<Entry> entry =
            enter(shape, inFrame(frame, {from_, direction_, callback_.m_closestHitFraction * length_}));
        if (!entry) return true;
        btScalar fraction = entry->distance / length_;
        if (!(fraction < callback_.m_closestHitFraction)) return true;
        btCollisionWorld::LocalShapeInfo child{-1, entry->child};
        btCollisionWorld::LocalRayResult hit(object, entry->child >= 0 ? &child : nullptr,
                                             (frame.getBasis() * entry->normal).normalized(), fraction);
        callback_.addSingleResult(hit, true);
        return true;
    }

private:
    btVector3 from_, to_;
    btScalar length_;
    btVector3 direction_;
    btCollisionWorld::RayResultCallback& callback_;
};

}  // namespace

void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    if (from == to) return;
    Visit visit(from, to, callback);
    world.getBroadphase()->rayTest(from, to, visit);
}

}  // namespace ta
