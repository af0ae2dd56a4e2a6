#pragma once

#include "conversion/text/date_time_text.h"

namespace kelvaro {

/// The date and time settings of the user: on POSIX systems those of the locale
/// the C library takes from the environment (LC_ALL, LC_TIME, LANG), without
/// changing the process's locale; on Windows the user's regional settings (short
/// date format, time format, AM and PM designators). Each setting that cannot be
/// read keeps its fallback value.
DateTimeSettings ReadLocaleDateTimeSettings();

/// The local clock, now.
LocalTime ReadLocalClock();

}  // namespace kelvaro
