/*
 * Converts mesh kinds to scene-file names and back through one table, which the reader and the
 * schema both use.
 */
#include "platform/render/mesh_kind.h"

namespace ta {

namespace {
// Indexed by the enum's value, so the order must follow MeshKind; a count raised without a name
// here leaves a null pointer.
constexpr const char* kNames[kMeshKindCount] = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "torus"};
}

const char* meshKindName(MeshKind kind) {
    return kNames[static_cast<int>(kind)];
}

std::optional<MeshKind> meshKindFromName(std::string_view name) {
    for (int i = 0; i < kMeshKindCount; ++i)
        if (name == kNames[i]) return static_cast<MeshKind>(i);
    return std::nullopt;
}

MeshKind FieldCodec<MeshKind>::read(const Json& j, LoadContext&) {
    if (!j.is_string()) throwWrongType("mesh name", j);
    if (auto kind = meshKindFromName(j.get<std::string>())) return *kind;
    // The names in this message are spelled out apart from the table.
    throw FieldError("unknown mesh '" + j.get<std::string>() +
                     "': expected box, sphere, cylinder, capsule, cone, plane or torus");
}

Json FieldCodec<MeshKind>::schema() {
    Json names = Json::array();
    for (int i = 0; i < kMeshKindCount; ++i) names.push_back(meshKindName(static_cast<MeshKind>(i)));
    return {{"enum", names}};
}

}  // namespace ta
