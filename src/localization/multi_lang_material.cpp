/*
 * Sets the language's texture on the renderer's material, doing nothing without either.
 */
#include "localization/multi_lang_material.h"

namespace ta {

void MultiLangMaterial::Refresh(Ref<Texture> content) {
    MeshRenderer* renderer = source();
    if (!renderer || !renderer->material) return;
    renderer->material->setTexture("_MainTex", content);
    // With `setEmission` off, the emission map keeps its earlier texture.
    if (setEmission) renderer->material->setTexture("_EmissionMap", content);
}

}  // namespace ta
