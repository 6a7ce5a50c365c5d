#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/asset.h"

namespace ta {

class AssetStore;

/// A picture loaded from a PNG or JPEG file under the assets folder: RGBA, 8 bits a channel,
/// rows from the top. The renderer uploads it on first use; headless runs keep only the pixels.
class Texture : public Asset {
public:
    static void describe(Describe<Texture>&) {}

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    /// Raised by whoever changes the pixels after the first upload, so that the renderer uploads
    /// them again (video frames).
    unsigned version = 0;

    /// Reads an image file; throws FieldError naming the file and the problem.
    static std::unique_ptr<Texture> loadFile(const std::filesystem::path& file);
};

/// A picture that the game draws into (a video player's frames), declared as a data record:
/// {"type": "RenderTexture", "width": 320, "height": 180}. It starts black.
class RenderTexture : public Texture {
public:
    static void describe(Describe<RenderTexture>& d);
};

/// Lets `store` load ".png", ".jpg" and ".jpeg" assets as textures.
void addTextureLoaders(AssetStore& store);

}  // namespace ta
