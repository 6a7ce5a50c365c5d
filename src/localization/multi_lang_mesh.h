#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/render/mesh_filter.h"

namespace ta {

/// The current language's shape on the mesh filter of its object (none, so nothing drawn, for a
/// language without an entry).
class MultiLangMesh : public MultiLangSwitch<SwitchMesh> {
public:
    static void describe(Describe<MultiLangMesh>& d) { describeSwitch(d); }
    MeshFilter* source() { return cachedOn(*this, _source); }

protected:
    std::optional<MeshKind> GetCurrentMesh() const {
        const SwitchMesh* entry = current();
        return entry ? entry->mesh : std::optional<MeshKind>{};
    }
    virtual void Refresh(std::optional<MeshKind> content);
    void refreshCurrent() override { Refresh(GetCurrentMesh()); }

private:
    Ref<MeshFilter> _source;
};

}  // namespace ta
