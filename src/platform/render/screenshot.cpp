#include "platform/render/screenshot.h"

#include <stb/stb_image_write.h>

#include "platform/core/errors.h"

namespace ta {

void writePng(const std::filesystem::path& file, const FramePixels& frame) {
    if (frame.width <= 0 || frame.height <= 0)
        throw FieldError("cannot write " + file.string() + ": no frame was drawn");
    if (!stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4))
        throw FieldError("cannot write the screenshot " + file.string());
}

}  // namespace ta
