#pragma once

#include <string_view>

#include "conversion/conversion_run.h"
#include "conversion/model_detection.h"
#include "conversion/source_list.h"

namespace kelvaro {

/// One scene, loaded and converted the way the window does it.
struct ConvertedScene {
  ModelBlock model;
  ResultList result;
};

/// Loads the scene with the window's rules, detects and selects its model and
/// converts it; header line 1 names the scene as given. Throws the first failure,
/// "Cannot open file SCENE" for a name that is not an existing file included.
ConvertedScene ConvertScene(std::string_view scene, const HeaderClock& clock);

}  // namespace kelvaro
