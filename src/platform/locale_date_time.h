#pragma once

#include <string_view>

#include "conversion/date_time_text.h"

namespace kelvaro {

/// The date and time settings of the user's locale, as the C library takes it from
/// the environment (LC_ALL, LC_TIME, LANG). Does not change the process's locale.
/// Each setting that cannot be read keeps its fallback value.
DateTimeSettings ReadLocaleDateTimeSettings();

/// The settings described by a locale's strftime patterns and designators (the
/// pure part of ReadLocaleDateTimeSettings): date_format like "%d.%m.%Y",
/// time_format like "%I:%M:%S %p".
DateTimeSettings SettingsFromLocaleFormats(std::string_view date_format, std::string_view time_format,
                                           std::string_view am, std::string_view pm);

/// The local clock, now.
LocalTime ReadLocalClock();

}  // namespace kelvaro
