#pragma once

#include <string>

#include "preview/rgba_image.h"

namespace kelvaro {

/// The image as the bytes of a PNG file (8-bit RGBA, not interlaced, rows unfiltered) whose
/// data are stored without compression: four bytes a pixel, which a thumbnail can afford.
std::string EncodePng(const RgbaImage& image);

}  // namespace kelvaro
