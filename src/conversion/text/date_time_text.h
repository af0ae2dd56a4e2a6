#pragma once

#include <string>

namespace kelvaro {

/// A reading of the local clock.
struct LocalTime {
  int year = 1980;  ///< four digits
  int month = 1;    ///< 1..12
  int day = 1;      ///< 1..31
  int hour = 0;     ///< 0..23
  int minute = 0;
  int second = 0;
};

/// The user's date and time settings, read once at start-up. A default-constructed
/// value is the fallback used where the locale's setting cannot be read.
struct DateTimeSettings {
  /// Short date pattern: "d"/"dd" day, "M"/"MM" month, "yy"/"yyyy" year (the
  /// doubled letter asks for a leading zero), "/" stands for the date separator,
  /// anything else is literal.
  std::string short_date_format = "M/d/yy";
  std::string date_separator = "/";
  std::string time_separator = ":";
  std::string am_designator = "am";
  std::string pm_designator = "pm";
  bool twelve_hour_clock = true;
  bool designator_first = false;
  bool hour_leading_zero = false;
};

/// The date in the short date format, e.g. "12/5/26" with the fallback settings.
std::string FormatDateText(const DateTimeSettings& settings, const LocalTime& time);

/// The time: [designator " "] hour, separator, minutes, separator, seconds
/// [" " designator], e.g. "5:07:09 pm" for 17:07:09 with the fallback settings.
std::string FormatTimeText(const DateTimeSettings& settings, const LocalTime& time);

}  // namespace kelvaro
