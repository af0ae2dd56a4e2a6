#pragma once

#include <functional>
#include <string_view>

#include "conversion/date_time_text.h"
#include "conversion/scene_layout.h"
#include "conversion/source_list.h"

namespace kelvaro {

inline constexpr std::string_view kHeaderGeneratedFrom = "0 Generated from POV-file: ";
inline constexpr std::string_view kHeaderByLine = "0 by KELVARO version 1.0, by Orvel Tammick";

/// Where the first header line gets its date and time.
struct HeaderClock {
  DateTimeSettings settings;
  std::function<LocalTime()> read_clock;
};

/// Rebuilds the result list from the selected lines of the source list: the two
/// header lines and an empty line, then one type-1 line per selected object line
/// (ConvertObjectLine; unselected lines are never read) or, in L3P's block layout,
/// per selected placement (ConvertL3pPlacements), in order. The clock is read
/// twice, for the date and then for the time, so a run at midnight may show two days.
///
/// A line that fails throws its Error; the result list then keeps the header lines
/// and the lines made before it.
void RunConversion(const SourceList& source, SceneLayout layout, std::string_view file_name, const HeaderClock& clock,
                   ResultList& result);

}  // namespace kelvaro
