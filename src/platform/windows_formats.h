#pragma once

#include <string_view>

#include "conversion/text/date_time_text.h"

namespace kelvaro {

/// The settings described by the pictures of Windows' regional settings: the
/// short date format like "dd.MM.yyyy", the time format like "h:mm:ss tt" (letters
/// in single quotes are literal), and the designators. Each setting the pictures
/// cannot express (a month name, a weekday, an era) keeps its fallback value.
DateTimeSettings SettingsFromWindowsFormats(std::string_view short_date, std::string_view time_format,
                                            std::string_view am, std::string_view pm);

}  // namespace kelvaro
