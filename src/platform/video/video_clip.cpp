/*
 * Registers one loader for three video extensions, which opens the file with a short-lived decoder
 * to learn its size and length and keeps only the path for playback.
 */
#include "platform/video/video_clip.h"

#include <stdexcept>

#include "platform/core/asset_store.h"
#include "platform/video/video_decoder.h"

namespace ta {

void addVideoLoaders(AssetStore& store) {
    auto load = [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
        auto clip = std::make_unique<VideoClip>();
        try {
            VideoDecoder probe(file);
            clip->width = probe.width();
            clip->height = probe.height();
            clip->length = probe.length();
        } catch (const std::runtime_error& e) {
            // Passes the decoder's message on as the error type that asset loading uses here.
            throw FieldError(e.what());
        }
        clip->file = file;
        return clip;
    };
    for (const char* extension : {".mp4", ".mkv", ".webm"}) store.addLoader(extension, load);
}

}  // namespace ta
