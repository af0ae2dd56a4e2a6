#pragma once

#include <optional>

#include "preview/camera.h"
#include "preview/flattener.h"
#include "preview/rgba_image.h"

namespace kelvaro {

struct DrawOptions {
  /// Each placement as the box around its mesh, without edges: a quick picture while the
  /// model is being turned.
  bool coarse = false;
  const StopFlag* stop = nullptr;
  /// Threads that draw bands of rows at once; 0 takes the machine's cores, at most eight.
  int threads = 0;
};

/// Draws the model with a depth buffer: every opaque triangle from both sides, flat-shaded by
/// one soft light from the viewer's front left; then every edge segment that no face hides,
/// however short; then the translucent triangles, the farthest first, each laid over what is
/// behind it. Each placement's mesh is moved into the picture as it is drawn, so memory does
/// not grow with the placements.
/// A pixel is covered when its centre lies inside a triangle or on its border; the others stay
/// transparent, so that a thumbnail takes its page's colour. The picture is the same whatever
/// the number of threads. Nothing when stopped.
std::optional<RgbaImage> DrawFlatModel(const FlatModel& model, const Camera& camera, int width, int height,
                                       const DrawOptions& options = {});

}  // namespace kelvaro
