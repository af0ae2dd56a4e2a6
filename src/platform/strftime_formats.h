#pragma once

#include <string_view>

#include "conversion/text/date_time_text.h"

namespace kelvaro {

/// The settings described by a POSIX locale's strftime patterns and designators:
/// date_format like "%d.%m.%Y", time_format like "%I:%M:%S %p". Each setting the
/// patterns cannot express keeps its fallback value.
DateTimeSettings SettingsFromStrftimeFormats(std::string_view date_format, std::string_view time_format,
                                             std::string_view am, std::string_view pm);

}  // namespace kelvaro
