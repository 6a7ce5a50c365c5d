/*
 * Loads PNG and JPEG files into textures through stb_image and registers that loader with the
 * asset store; also describes the size fields of a render texture.
 */
#include "platform/view/texture.h"

#include <stb/stb_image.h>

#include "platform/core/asset_store.h"

namespace ta {

std::unique_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
    std::string bytes = readTextFile(file);
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image convert to RGBA whatever the file holds, so the size below uses
    // 4 and not channels.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) throw FieldError("cannot read image " + file.string() + ": " + stbi_failure_reason());
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    TypeRegistry::instance().attach(*texture, TypeRegistry::instance().of<Texture>());
    return texture;
}

void addTextureLoaders(AssetStore& store) {
    for (const char* extension : {".png", ".jpg", ".jpeg"})
        store.addLoader(extension, [](const std::filesystem::path& file) { return Texture::loadFile(file); });
}

void RenderTexture::describe(Describe<RenderTexture>& d) {
    // The members belong to Texture, so their pointers have type int Texture::*; the cast gives
    // the RenderTexture type.
    d.field("width", static_cast<int RenderTexture::*>(&RenderTexture::width))
        .field("height", static_cast<int RenderTexture::*>(&RenderTexture::height));
}

}  // namespace ta
