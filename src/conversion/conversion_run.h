#pragma once

#include <functional>
#include <string_view>

#include "conversion/ldraw/result_list.h"
#include "conversion/report/conversion_report.h"
#include "conversion/scene_layout.h"
#include "conversion/text/date_time_text.h"
#include "conversion/text/selection.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kHeaderGeneratedFrom = "0 Generated from POV-file: ";
inline constexpr std::string_view kHeaderByLine = "0 by KELVARO version 1.0, by Orvel Tammick";

/// Where the first header line gets its date and time.
struct HeaderClock {
  DateTimeSettings settings;
  std::function<LocalTime()> read_clock;
};

/// What a classic conversion does with a model's block that the scene ends inside.
enum class CutBlock {
  /// Fails at the block's declaration: a scene cut short must not pass for a smaller model.
  kRefuse,
  /// Converts the selection: the user chose its lines, and is told the block has no end.
  kConvertSelection,
};

/// Rebuilds the result from a loaded scene and its detected model; the one way
/// from a scene to a result.
///
/// The classic result is the two header lines and an empty line, then one type-1
/// line per placement in the selected lines, in order; unselected lines are never
/// read. The whole model reads the main model from the selected lines and each of
/// its own files from its block (see WholeModelWriter). The clock is read twice,
/// for the date and then for the time, so a run at midnight may show two days.
///
/// A placement that cannot be read throws its Error; the result then keeps the
/// lines made before it. A scene that ends inside the model's block fails at once,
/// at the block's declaration (see DetectedModel::open_block), unless the classic
/// result is asked to convert the selection of such a scene; the whole model always fails.
/// Returns what the writer counted as it wrote the result.
ConversionReport RunConversion(const SourceList& scene, const DetectedModel& model, const Selection& selection,
                               ResultKind kind, std::string_view file_name, const HeaderClock& clock,
                               ResultList& result, CutBlock cut_block = CutBlock::kRefuse);

}  // namespace kelvaro
