#pragma once

#include "preview/camera.h"
#include "preview/flattener.h"
#include "preview/rgba_image.h"

namespace kelvaro {

/// Draws the model with a depth buffer: every triangle from both sides, flat-shaded by one
/// light from above the viewer's left shoulder; then the edge segments that no face hides and
/// that span at least a few pixels.
/// A pixel is covered when its centre lies inside a triangle or on its border; the others stay
/// transparent, so that a thumbnail takes its page's colour.
RgbaImage DrawFlatModel(const FlatModel& model, const Camera& camera, int width, int height);

}  // namespace kelvaro
