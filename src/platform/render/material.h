#pragma once
#include <string>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/view/texture.h"

namespace ta {

/// Surface settings shared by every MeshRenderer that names the same material file
/// (assets/materials/NAME.json, {"type": "Material", ...}); changing one changes them all.
class Material : public Asset {
public:
    static void describe(Describe<Material>& d);

    /// Replaces the renderer's colour.
    Vec4 color{1, 1, 1, 1};
    /// The picture on the surface.
    Ref<Texture> _MainTex;
    /// The picture of the light the surface gives off. Kept for the shader that draws it; the
    /// renderer draws the emission as a colour today.
    Ref<Texture> _EmissionMap;

    /// A texture property by its name, "_MainTex" or "_EmissionMap"; false for other names.
    bool setTexture(const std::string& property, Ref<Texture> texture);
    /// The texture of a property, empty for unknown names.
    Ref<Texture> getTexture(const std::string& property) const;
};

}  // namespace ta
