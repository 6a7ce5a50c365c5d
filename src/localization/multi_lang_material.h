#pragma once
#include "localization/multi_lang_switch.h"
#include "platform/render/mesh_renderer.h"

namespace ta {

/// The current language's texture as the "_MainTex" of its renderer's shared material, and as its
/// "_EmissionMap" too with `setEmission`; every object sharing the material changes with it. A
/// language without an entry clears them.
class MultiLangMaterial : public MultiLangSwitch<SwitchTexture> {
public:
    static void describe(Describe<MultiLangMaterial>& d) {
        describeSwitch(d);
        d.field("setEmission", &MultiLangMaterial::setEmission);
    }
    bool setEmission = false;
    MeshRenderer* source() { return cachedOn(*this, _source); }

protected:
    Ref<Texture> GetCurrentTexture() const { return currentContent(&SwitchTexture::texture); }
    virtual void Refresh(Ref<Texture> content);
    void refreshCurrent() override { Refresh(GetCurrentTexture()); }

private:
    Ref<MeshRenderer> _source;
};

}  // namespace ta
