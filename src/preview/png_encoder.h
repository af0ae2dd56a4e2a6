#pragma once

#include <string>

#include "preview/rgba_image.h"

namespace kelvaro {

/// The image as the bytes of a PNG file (8-bit RGBA, not interlaced), compressed with zlib.
/// Throws Error("Not enough memory to write the picture") where zlib cannot compress.
std::string EncodePng(const RgbaImage& image);

}  // namespace kelvaro
