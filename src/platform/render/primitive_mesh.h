#pragma once
// Vertex data of the primitive shapes, built once on the CPU and shared by every object.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_kind.h"

namespace ta {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles whose corners run so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

/// How finely round shapes are divided.
enum class MeshDetail {
    Full,   // for the picture: 24 steps around, 16 from pole to pole
    Coarse  // for the shadow map: half as many each way, a quarter of the triangles
};

/// The shape of one kind, in its object's own units (see MeshKind).
MeshData buildPrimitive(MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace ta
