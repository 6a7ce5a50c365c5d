#pragma once
#include <optional>
#include <string_view>

#include "platform/core/describe.h"

namespace ta {

/// The primitive shapes a mesh is built from; bigger shapes are composed of child objects.
/// Each fits a unit cube centred on its object, but the capsule (1 wide, 2 tall) and the plane
/// (1 by 1, flat, facing up).
enum class MeshKind { Box, Sphere, Cylinder, Capsule, Cone, Plane, Torus };
inline constexpr int kMeshKindCount = 7;

/// The scene-file name of a kind: "box", "sphere", "cylinder", "capsule", "cone", "plane", "torus".
const char* meshKindName(MeshKind kind);
/// The kind of a scene-file name, or nothing for an unknown one.
std::optional<MeshKind> meshKindFromName(std::string_view name);

/// Scene files name mesh kinds by their names.
template <>
struct FieldCodec<MeshKind> {
    static MeshKind read(const Json& j, LoadContext&);
    static Json write(MeshKind kind) { return meshKindName(kind); }
    static Json schema();
    static void remap(MeshKind&, const Remap&) {}
};

}  // namespace ta
