#pragma once

#include <string>
#include <string_view>

#include "preview/model_loader.h"

namespace kelvaro {

/// The picture's name beside a result written into a folder: its extension replaced by
/// ".png" ("out/car.mpd" gives "out/car.png"), or ".png" appended where it has none.
std::string PictureBeside(std::string_view result_path);

/// Draws results into PNG pictures with the parts library that LDRAWDIR names, indexed once
/// for every scene of the run.
class PictureOutput {
 public:
  PictureOutput(int width, int height);

  /// Draws the model and gives the PNG file's bytes. Parts that the library lacks or cannot
  /// read, and files that place themselves, are named on standard error after the scene's
  /// name (shown as it is given), with control bytes written "\xHH"; the picture is drawn
  /// all the same.
  std::string Draw(std::string_view model_text, std::string_view scene) const;

 private:
  ModelLoader loader_;
  int width_;
  int height_;
};

}  // namespace kelvaro
