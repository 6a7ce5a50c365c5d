#pragma once
#include "localization/multi_lang_field.h"
#include "platform/render/mesh_filter.h"

namespace ta {

/// The current language's shape on the mesh filter of its object (nothing drawn without an entry).
class MultiLangMesh
    : public MultiLangField<SwitchMesh, MeshFilter, std::optional<MeshKind>, &SwitchMesh::mesh, &MeshFilter::mesh> {
public:
    static void describe(Describe<MultiLangMesh>& d) { describeSwitch(d); }
};

}  // namespace ta
