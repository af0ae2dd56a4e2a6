/*
 * Turns a model text into a finished picture in one call: split into sections, flattened, fitted
 * by a camera and drawn.
 */
#include "preview/model_picture.h"

#include <new>

#include "conversion/error.h"
#include "preview/flattener.h"
#include "preview/rasteriser.h"

namespace kelvaro {

const char* const kPictureOutOfMemory = "The picture is not drawn: there is not enough memory for it";

ModelPicture DrawModel(std::string_view model_text, const ModelLoader& loader, const ViewAngles& view, int width,
                       int height) {
  try {
    FlatModel flat = *FlattenModel(ReadModelSections(model_text), loader);
    const Camera camera(flat, view, width, height);
    // Braces evaluate from left to right, so the picture is drawn from flat before its lists are
    // moved out.
    return {*DrawFlatModel(flat, camera, width, height), std::move(flat.missing), std::move(flat.unreadable),
            std::move(flat.cycles)};
  } catch (const std::bad_alloc&) {
    throw Error(kPictureOutOfMemory);
  }
}

}  // namespace kelvaro
