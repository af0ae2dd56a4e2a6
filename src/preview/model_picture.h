#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/camera.h"
#include "preview/model_loader.h"
#include "preview/rgba_image.h"

namespace kelvaro {

/// A model's picture with what it had to leave out (lookup names, sorted).
struct ModelPicture {
  RgbaImage image;
  std::vector<std::string> missing;
  std::vector<std::string> unreadable;
  std::vector<std::string> cycles;
};

/// Loads the model text (with its "0 FILE" sections), flattens it with the loader's library
/// and draws it from the view, fitted to width x height. Throws Error when the model is too
/// large to draw or memory runs out.
ModelPicture DrawModel(std::string_view model_text, const ModelLoader& loader, const ViewAngles& view, int width,
                       int height);

/// Error's text for a picture that ran out of memory.
extern const char* const kPictureOutOfMemory;

}  // namespace kelvaro
