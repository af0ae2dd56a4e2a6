/*
 * Draws a model text in one pass: sections are flattened to world space, the camera is fitted to
 * that result, and the names that could not be drawn accompany the image.
 */
#include "preview/model_picture.h"

#include "preview/flattener.h"
#include "preview/rasteriser.h"

namespace kelvaro {

ModelPicture DrawModel(std::string_view model_text, const ModelLoader& loader, const ViewAngles& view, int width,
                       int height) {
  FlatModel flat = FlattenModel(ReadModelSections(model_text), loader);
  const Camera camera(flat, view, width, height);
  return {DrawFlatModel(flat, camera, width, height), std::move(flat.missing), std::move(flat.unreadable),
          std::move(flat.cycles)};
}

}  // namespace kelvaro
