#pragma once

#include "conversion/text/date_time_text.h"

namespace kelvaro {

/// The date and time settings of one Windows locale, by its name ("de-DE"), or of
/// the user's own regional settings for LOCALE_NAME_USER_DEFAULT (a null name).
DateTimeSettings SettingsOfWindowsLocale(const wchar_t* locale_name);

}  // namespace kelvaro
