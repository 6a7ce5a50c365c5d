#pragma once
// The scene's meshes grouped for instanced drawing: one batch per shape, texture and
// see-through switch, however many objects share it.
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_kind.h"

namespace ta {

class Scene;
class Texture;

/// What one object adds to its batch, laid out as the shaders read it.
struct MeshInstance {
    Mat4 model;
    Vec4 color;
    Vec3 emission;
    Vec2 tiling;
};

struct MeshBatch {
    MeshKind kind;
    const Texture* texture;  // nullptr: plain colour
    bool seeThrough;         // drawn after the solid ones, blended
    int first, count;        // a range of MeshBatches::instances
};

struct MeshBatches {
    std::vector<MeshInstance> instances;
    /// Solid batches first, then see-through ones.
    std::vector<MeshBatch> batches;
};

/// Gathers the active mesh renderers (skipping those scaled to nothing or fully transparent).
/// For the shadow map, only shadow casters are taken and batches differ by shape alone. With
/// `seenBy`, a view-projection matrix, meshes wholly outside what it shows are left out.
MeshBatches gatherMeshes(Scene& scene, bool forShadows, const std::optional<Mat4>& seenBy = std::nullopt);

}  // namespace ta
