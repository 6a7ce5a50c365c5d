#include "platform/render/screenshot.h"

#include <stb/stb_image_write.h>

#include <string>

#include "platform/core/regular_file.h"

namespace ta {

void writePng(const std::filesystem::path& file, const FramePixels& frame) {
    if (frame.width <= 0 || frame.height <= 0)
        throw FieldError("cannot write " + file.string() + ": no frame was drawn");
    // Encoded in memory and written here: the library's own file writing ignores a failed close
    // (a full disk).
    std::string png;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4))
        throw FieldError("cannot write the screenshot " + file.string() + ": the frame cannot be encoded");
    writeWholeFile(file, png);
}

}  // namespace ta
