#pragma once

#include <string_view>

#include "conversion/text/date_time_text.h"

namespace kelvaro {

/// Takes the locale's AM and PM designators once the clock is known. A 24-hour
/// locale may leave them empty, as they are never shown there; on a 12-hour clock
/// an empty one keeps its fallback, so that morning and afternoon stay apart.
inline void TakeDesignators(std::string_view am, std::string_view pm, DateTimeSettings& settings) {
  if (!settings.twelve_hour_clock || !am.empty()) settings.am_designator = am;
  if (!settings.twelve_hour_clock || !pm.empty()) settings.pm_designator = pm;
}

}  // namespace kelvaro
