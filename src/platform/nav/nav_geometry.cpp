#include "platform/nav/nav_geometry.h"

#include <cstring>

#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace ta {

namespace {

bool carriedByAgent(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->get<NavAgent>()) return true;
    return false;
}

void addBox(NavGeometry& g, Vec3 center, Vec3 half, const SceneObject& object, std::vector<int>& into) {
    Quat rotation = object.rotation();
    Vec3 position = object.position();
    int base = static_cast<int>(g.vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = center + half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec3 w = position + rotation * corner;
        g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
    }
    // Each face as a quad of corner bits, wound so that (b - a) x (c - a) points outwards.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& f : kFaces) into.insert(into.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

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
        case ColliderShape::Kind::Box: addBox(*this, s.center, s.halfExtents, object, into); break;
        case ColliderShape::Kind::Sphere: addBox(*this, s.center, Vec3(s.radius), object, into); break;
        case ColliderShape::Kind::Capsule: {
            Vec3 half(s.radius);
            half[s.axis] = s.height * 0.5f;
            addBox(*this, s.center, half, object, into);
            break;
        }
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
    const float numbers[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    fnv(h, numbers, sizeof numbers);
    for (const auto* list : {&walkable, &obstacles}) {
        size_t count = list->size();
        fnv(h, &count, sizeof count);
        fnv(h, list->data(), list->size() * sizeof(int));
    }
    fnv(h, vertices.data(), vertices.size() * sizeof(float));
    return h;
}

NavGeometry gatherNavGeometry(const Scene& scene) {
    NavGeometry g;
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        const SceneObject& o = c->object();
        if (c->isTrigger || c->attachedRigidBody() || isVanishingScale(o.worldScale()) || carriedByAgent(o)) continue;
        g.add(c->shape(), o, c->walkable);
    }
    return g;
}

}  // namespace ta
