#pragma once

#include <string_view>

#include "conversion/conversion_run.h"
#include "conversion/result_list.h"
#include "conversion/scene_layout.h"

namespace kelvaro {

/// One scene, loaded and converted.
struct ConvertedScene {
  DetectedModel model;
  ResultList result;
};

/// Loads the scene with the window's rules, detects its model and converts the
/// model's block (and, for the whole model, its other files); header line 1 names
/// the scene as given. Throws the first failure, "Cannot open file SCENE" for a
/// name that is not an existing file included.
ConvertedScene ConvertScene(std::string_view scene, ResultKind kind, const HeaderClock& clock);

}  // namespace kelvaro
