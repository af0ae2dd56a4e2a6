/*
 * Turns a clock reading into display text under the user's settings, keeping no state between
 * calls. The date is built by walking the format pattern one run of equal letters at a time, the
 * time in a fixed order of parts; both write their numbers through AppendDigits.
 */
#include "conversion/text/date_time_text.h"

#include <cstddef>

namespace kelvaro {
namespace {

// Appends the decimal digits of a non-negative value, padded with zeros to at
// least min_digits.
void AppendDigits(std::string& out, int value, int min_digits) {
  char digits[16];
  int count = 0;
  // A negative value is written as 0. Digits come out lowest first, so they are stored and then
  // appended backwards: 7 with min_digits 2 gives "07".
  unsigned rest = value < 0 ? 0u : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  for (int pad = count; pad < min_digits; ++pad) out += '0';
  while (count > 0) out += digits[--count];
}

}  // namespace

std::string FormatDateText(const DateTimeSettings& settings, const LocalTime& time) {
  const std::string& format = settings.short_date_format;
  std::string text;
  std::size_t at = 0;
  while (at < format.size()) {
    const char letter = format[at];
    // The run's length picks the form, and the whole run is then passed over at once: "M/d/yy" is
    // handled as five runs.
    std::size_t run = 1;
    while (at + run < format.size() && format[at + run] == letter) ++run;
    switch (letter) {
      case 'd':
        AppendDigits(text, time.day, run >= 2 ? 2 : 1);
        break;
      case 'M':
        AppendDigits(text, time.month, run >= 2 ? 2 : 1);
        break;
      case 'y':
        // Up to two letters give the year within its century, always in two digits.
        if (run <= 2) {
          AppendDigits(text, time.year % 100, 2);
        } else {
          AppendDigits(text, time.year, 4);
        }
        break;
      case '/':
        for (std::size_t i = 0; i < run; ++i) text += settings.date_separator;
        break;
      default:
        text.append(run, letter);
        break;
    }
    at += run;
  }
  return text;
}

std::string FormatTimeText(const DateTimeSettings& settings, const LocalTime& time) {
  const std::string& designator = time.hour < 12 ? settings.am_designator : settings.pm_designator;
  std::string text;
  if (settings.twelve_hour_clock && settings.designator_first) {
    text += designator;
    text += ' ';
  }
  int hour = time.hour;
  if (settings.twelve_hour_clock) {
    // Hours 0 and 12 both leave 0 here and are shown as 12, while 17 gives 5.
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  AppendDigits(text, hour, settings.hour_leading_zero ? 2 : 1);
  text += settings.time_separator;
  AppendDigits(text, time.minute, 2);
  text += settings.time_separator;
  AppendDigits(text, time.second, 2);
  if (settings.twelve_hour_clock && !settings.designator_first) {
    text += ' ';
    text += designator;
  }
  return text;
}

}  // namespace kelvaro
