/*
 * Gives access to a material's colour and textures by name, through the field description and
 * through a setter and getter that match the same property strings.
 */
#include "platform/render/material.h"

namespace ta {

void Material::describe(Describe<Material>& d) {
    d.field("color", &Material::color)
        .field("_MainTex", &Material::_MainTex)
        .field("_EmissionMap", &Material::_EmissionMap);
}

bool Material::setTexture(const std::string& property, Ref<Texture> texture) {
    if (property == "_MainTex")
        _MainTex = texture;
    else if (property == "_EmissionMap")
        _EmissionMap = texture;
    else
        return false;
    return true;
}

Ref<Texture> Material::getTexture(const std::string& property) const {
    if (property == "_MainTex") return _MainTex;
    if (property == "_EmissionMap") return _EmissionMap;
    // An unknown name therefore looks the same as a texture that is not set.
    return {};
}

}  // namespace ta
