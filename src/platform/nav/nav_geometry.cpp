/*
 * Gathers a scene's colliders into the input for a navigation mesh. gatherNavGeometry() skips what
 * should not shape the ground, then sends each remaining collider to add(), as triangles over one
 * shared vertex list, or to carveOf(), as an outline with a height span. hash() condenses the
 * geometry and settings into one number for telling inputs apart. carveStands() answers later
 * whether a carve's collider is still where it was gathered.
 */
#include "platform/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/physics/collider.h"

namespace ta {

namespace {

// The search starts at the object itself and goes up, so a collider on a child of an agent counts
// too.
bool carriedByAgent(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->get<NavAgent>()) return true;
    return false;
}

// Spheres and capsules count as their bounding boxes.
Vec3 boundingHalfExtents(const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Box) return s.halfExtents;
    Vec3 half(s.radius);
    // The height includes the round ends: radius 0.5 and height 2 along axis 1 give half-extents
    // of 0.5, 1 and 0.5.
    if (s.kind == ColliderShape::Kind::Capsule) half[s.axis] = s.height * 0.5f;
    return half;
}

bool partOfObstacle(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->get<NavObstacle>()) return true;
    return false;
}

// The footprint of a collider's box widened by `radius`, its corners cut at 45 degrees, and the
// heights of the ground an agent of `height` cannot stand on under it.
NavCarve carveOf(Collider& collider, const NavSettings& settings) {
    const SceneObject& o = collider.object();
    ColliderShape s = collider.shape();
    Vec3 half = boundingHalfExtents(s);
    NavCarve carve;
    carve.collider = &collider;
    carve.standsAt = o.position();
    Vec3 center = o.position() + o.rotation() * s.center;
    Vec3 u = o.rotation() * Vec3(1, 0, 0), v = o.rotation() * Vec3(0, 0, 1);
    u.y = v.y = 0;
    u = normalized(u);
    v = normalized(v);
    float a = half.x, b = half.z, r = settings.agentRadius;
    // The points go once round the box. For half-extents of 2 by 1 and a radius of 0.5, one side
    // runs from (2.5, -1) to (2.5, 1), and the cut then leads to (2, 1.5).
    const float corners[8][2] = {{a + r, -b}, {a + r, b},   {a, b + r},   {-a, b + r},
                                 {-a - r, b}, {-a - r, -b}, {-a, -b - r}, {a, -b - r}};
    for (auto& c : corners) {
        Vec3 w = center + u * c[0] + v * c[1];
        carve.outline.insert(carve.outline.end(), {w.x, w.z});
    }
    // The greatest height of a turned corner above the centre. An upright box gives half.y, a
    // tilted one may reach higher.
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        reach = std::max(reach, std::abs((o.rotation() * corner).y));
    }
    // Ground less than an agent's height below the box is blocked as well. A box from 1 to 2 and
    // an agent 1.8 high give a span from -0.8 to 2.
    carve.bottom = center.y - reach - settings.agentHeight;
    carve.top = center.y + reach;
    return carve;
}

void addBox(NavGeometry& g, Vec3 center, Vec3 half, const SceneObject& object, std::vector<int>& into) {
    Quat rotation = object.rotation();
    Vec3 position = object.position();
    // Vertices lie as three floats each. The count is taken before the new corners go in, so it is
    // the index of the first of them.
    int base = static_cast<int>(g.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // Bits 1, 2 and 4 of i choose the positive side in x, y and z, so corner 5 is +x, -y, +z.
        // The face table relies on this numbering.
        Vec3 corner = center + half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec3 w = position + rotation * corner;
        g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
    }
    // Each face as a quad of corner bits, wound so that (b - a) x (c - a) points outwards.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // Each quad a, b, c, d becomes the triangles a, b, c and a, c, d, which keeps its winding.
    for (auto& f : kFaces) into.insert(into.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

// FNV-1a over raw bytes, with the product wrapping at 64 bits. Passing h along chains several
// blocks into one hash, so their order matters, and 0.0 and -0.0 count as different.
void fnv(uint64_t& h, const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

void NavGeometry::add(const ColliderShape& s, const SceneObject& object, bool isWalkable) {
    std::vector<int>& into = isWalkable ? walkable : obstacles;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: addBox(*this, s.center, boundingHalfExtents(s), object, into); break;
        case ColliderShape::Kind::Mesh: {
            int base = static_cast<int>(vertices.size() / 3);
            for (Vec3 v : s.vertices) {
                Vec3 w = object.position() + object.rotation() * (s.center + v);
                vertices.insert(vertices.end(), {w.x, w.y, w.z});
            }
            for (int i : s.triangles) into.push_back(base + i);
            break;
        }
    }
}

uint64_t NavGeometry::hash(const NavSettings& s) const {
    uint64_t h = 14695981039346656037ull;
    // The settings are copied out one by one, so a new setting that affects the mesh has to be
    // added here to change the hash.
    const float numbers[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    fnv(h, numbers, sizeof numbers);
    for (const auto* list : {&walkable, &obstacles}) {
        // The count separates the lists: without it, the same triangles would hash alike whether
        // they were all walkable or all obstacles.
        size_t count = list->size();
        fnv(h, &count, sizeof count);
        fnv(h, list->data(), list->size() * sizeof(int));
    }
    fnv(h, vertices.data(), vertices.size() * sizeof(float));
    // The collider and standsAt stay out, since they serve the later check in carveStands() and do
    // not change what is cut.
    for (const NavCarve& c : carves) {
        fnv(h, c.outline.data(), c.outline.size() * sizeof(float));
        fnv(h, &c.bottom, sizeof c.bottom);
        fnv(h, &c.top, sizeof c.top);
    }
    return h;
}

// Colliders are added in the order the scene returns them, and both the vertex indices and the
// hash depend on that order.
NavGeometry gatherNavGeometry(const Scene& scene, const NavSettings& settings) {
    NavGeometry g;
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        const SceneObject& o = c->object();
        // Triggers do not block, bodies and agents move about, and a collider on an agent would
        // block the ground under its own feet.
        if (c->isTrigger || c->attachedRigidBody() || isVanishingScale(o.worldScale()) || carriedByAgent(o)) continue;
        // A mesh is left to add(), because boundingHalfExtents() has no box for one. Walkable
        // parts of an obstacle go there too, as ground to stand on.
        if (!c->walkable && c->shape().kind != ColliderShape::Kind::Mesh && partOfObstacle(o)) {
            g.carves.push_back(carveOf(*c, settings));
            continue;
        }
        g.add(c->shape(), o, c->walkable);
    }
    return g;
}

bool carveStands(NavCarve& carve) {
    const Collider* c = carve.collider.get();
    // Checked on every call, before the cached answer, because switching a collider or object off
    // need not change its transform version.
    if (!c || !c->enabled()) return false;
    const SceneObject& o = c->object();
    if (!o.activeInHierarchy()) return false;
    // Where it stands and how large it is change only with its transform or a parent's.
    if (std::uint64_t version = o.transformVersion(); version != carve.checkedVersion) {
        carve.checkedVersion = version;
        // A shift under 0.01 still counts as in place. The answer is kept, so an object that has
        // not moved costs only a version comparison.
        carve.inPlace = !isVanishingScale(o.worldScale()) && glm::distance(o.position(), carve.standsAt) < 0.01f;
    }
    return carve.inPlace;
}

}  // namespace ta
