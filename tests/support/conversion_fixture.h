#pragma once

// What the engine's tests share: a clock that always reads the same time, the
// header lines it gives, and the result of a scene's model as detection finds it.

#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_run.h"
#include "conversion/model_detection.h"

namespace kelvaro::testing {

/// Noon on 2026-12-15, written with the default date and time settings.
inline const HeaderClock kTestClock{{}, [] { return LocalTime{2026, 12, 15, 12, 0, 0}; }};

/// The second header line of every result.
inline const std::string kByLine{kHeaderByLine};

/// The first header line that kTestClock gives for the scene's file name.
inline std::string GeneratedLine(std::string_view file_name) {
  return std::string(kHeaderGeneratedFrom) + std::string(file_name) + "  12/15/26, 12:00:00 pm";
}

/// The result lines of the scene text, at kTestClock: its model converted from the
/// selection, or without one from the model's block.
inline std::vector<std::string> ConvertText(std::string_view text, ResultKind kind, std::string_view file_name,
                                            const Selection* selection = nullptr) {
  const SourceList scene = SourceList::FromText(text);
  const DetectedModel model = DetectModel(scene);
  ResultList result;
  RunConversion(scene, model, selection ? *selection : Selection::Lines(model.main_block.first, model.main_block.end),
                kind, file_name, kTestClock, result);
  return result.Lines();
}

}  // namespace kelvaro::testing
