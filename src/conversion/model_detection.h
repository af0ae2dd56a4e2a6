#pragma once

#include <cstddef>
#include <string>

#include "conversion/source_list.h"

namespace kelvaro {

/// What the detection found in a scene.
struct ModelBlock {
  std::string input_name;     ///< the LDraw file that the scene records; empty when none
  std::size_t first_line = 0; ///< the lines [first_line, end_line) are the model's
  std::size_t end_line = 0;   ///< equal to first_line when nothing is to be selected
};

/// Finds the recorded input name and the model's block. Never fails.
ModelBlock DetectModel(const SourceList& source);

/// Empties the result list, detects the model and selects its lines (never
/// clearing a flag); returns the input name.
std::string AutoSelectModel(SourceList& source, ResultList& result);

}  // namespace kelvaro
