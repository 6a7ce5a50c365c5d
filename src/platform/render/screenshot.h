#pragma once
#include <filesystem>

#include "platform/render/renderer.h"

namespace ta {

/// Writes the pixels as a PNG file; throws FieldError naming the file when it cannot.
void writePng(const std::filesystem::path& file, const FramePixels& frame);

}  // namespace ta
