#pragma once

#include <string>

#include "preview/rgba_image.h"

namespace kelvaro {

/// The image as the bytes of a PNG file (8-bit RGBA, not interlaced, rows unfiltered), deflated
/// by zlib. Throws Error("Not enough memory to compress the picture") when zlib runs out of it.
std::string EncodePng(const RgbaImage& image);

}  // namespace kelvaro
