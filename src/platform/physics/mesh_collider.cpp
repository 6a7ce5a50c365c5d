/*
 * Builds a world-scaled mesh shape from the authored lists, dropping unusable triangles; enabling
 * runs the same filter first to report what was lost.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/log.h"

namespace ta {

void MeshCollider::describe(Describe<MeshCollider>& d) {
    describeCommon(d);
    d.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

ColliderShape MeshCollider::shape() const {
    Vec3 scale = object().worldScale();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center * scale;
    s.vertices.reserve(vertices.size());
    for (Vec3 v : vertices) s.vertices.push_back(v * scale);
    int count = static_cast<int>(vertices.size());
    // With 7 indices, i takes 0 and 3 only, so the stray seventh is never read.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        s.triangles.insert(s.triangles.end(), {a, b, c});
    }
    return s;
}

void MeshCollider::onEnable() {
    size_t kept = shape().triangles.size();
    // Adding 2 rounds up: 7 indices with 3 kept leave 4, reported as (4 + 2) / 3 = 2 triangles.
    if (kept != triangles.size())
        Log::error("MeshCollider of '" + object().name() + "': " + std::to_string((triangles.size() - kept + 2) / 3) +
                   " triangle(s) name missing vertices or are incomplete and are left out");
    Collider::onEnable();
}

}  // namespace ta
