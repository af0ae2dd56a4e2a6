#pragma once

#include "preview/camera.h"
#include "preview/flattener.h"
#include "preview/rgba_image.h"

namespace kelvaro {

struct DrawOptions {
  /// What shows where no face is: transparent by default, so a thumbnail takes its page's colour.
  Rgba background{255, 255, 255, 0};
  bool edges = true;
};

/// Draws the model with a depth buffer: every triangle from both sides, flat-shaded by one
/// light from above the viewer's left shoulder; then the edge segments that no face hides and
/// that span at least a few pixels.
/// A pixel is covered when its centre lies inside a triangle or on its border.
RgbaImage DrawFlatModel(const FlatModel& model, const Camera& camera, int width, int height,
                        const DrawOptions& options = {});

}  // namespace kelvaro
