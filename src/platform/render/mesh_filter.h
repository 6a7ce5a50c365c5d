#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/render/mesh_kind.h"

namespace ta {

/// The shape of its object's MeshRenderers, when the shape is to change at run time (for instance
/// with the language). Empty draws nothing; without a filter the renderer draws its own `mesh`.
class MeshFilter : public Component {
public:
    static void describe(Describe<MeshFilter>& d);
    std::optional<MeshKind> mesh;
};

}  // namespace ta
