/*
 * Feeds strftime formats, as a POSIX locale supplies them, to the translation into date and time
 * settings and compares the resulting fields. Dates, times and designators each have a table, and
 * the formats not under test are held fixed. Formats that cannot be translated must give the
 * fallback values, not a partial result.
 */
#include "platform/strftime_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

struct DateCase {
  const char* date_format;
  // A slash here stands for date_separator, so "dd/MM/yyyy" with "." means 07.03.2026.
  const char* short_date_format;
  const char* date_separator;
};

// A format the pattern cannot express (month names, weekdays, eras) keeps the
// fallback "M/d/yy" with "/".
TEST(SettingsFromStrftimeFormatsTest, TranslatesTheDateFormat) {
  // The first text between fields becomes the separator, and its repeats turn into slashes, even
  // at the end: "%d.%m.%Y." gives "dd/MM/yyyy/". Other text stays literal, as after month and day
  // in the Japanese-style format. Without any text between fields the separator stays "/". %e, %-d
  // and %_d give a one-letter day; the O modifier is ignored, while E causes the fallback.
  const DateCase cases[] = {
      {"%m/%d/%y", "MM/dd/yy", "/"},
      {"%d.%m.%Y", "dd/MM/yyyy", "."},
      {"%Y-%m-%d", "yyyy/MM/dd", "-"},
      {"%d/%m/%Y", "dd/MM/yyyy", "/"},
      {"%D", "MM/dd/yy", "/"},
      {"%F", "yyyy/MM/dd", "-"},
      {"%e.%m.%Y", "d/MM/yyyy", "."},
      {"%-d/%-m/%y", "d/M/yy", "/"},
      {"%_m/%_d/%Y", "M/d/yyyy", "/"},
      {"%d.%m.%Y.", "dd/MM/yyyy/", "."},
      {"%d. %m. %y", "dd/MM/yy", ". "},
      {"%Od/%Om/%Oy", "dd/MM/yy", "/"},
      {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5",
       "yyyy/MM\xE6\x9C\x88"
       "dd\xE6\x97\xA5",
       "\xE5\xB9\xB4"},
      {"%Y%m%d", "yyyyMMdd", "/"},
      {"%d %b, %Y", "M/d/yy", "/"},
      {"%A %d %b %Y", "M/d/yy", "/"},
      {"%d/%m/%Ey", "M/d/yy", "/"},
      {"%Y-%m-%d day", "M/d/yy", "/"},
      {"%d.%m.%", "M/d/yy", "/"},
      {"", "M/d/yy", "/"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.date_format);
    const DateTimeSettings settings = SettingsFromStrftimeFormats(c.date_format, "%H:%M:%S", "AM", "PM");
    EXPECT_EQ(settings.short_date_format, c.short_date_format);
    EXPECT_EQ(settings.date_separator, c.date_separator);
  }
}

struct TimeCase {
  const char* time_format;
  bool twelve_hour_clock;
  // True when %p comes before the hour, whatever else precedes it.
  bool designator_first;
  bool hour_leading_zero;
  const char* time_separator;
};

// A format without an hour keeps the fallback: 12-hour, designator last, no zero, ":".
TEST(SettingsFromStrftimeFormatsTest, TranslatesTheTimeFormat) {
  // The separator is the text following the hour, so "kl. " in front is passed over and "." is
  // taken. %k, %l and the "-" flag drop the leading zero. %T and %r count as their long forms, but
  // %X and %EH give no usable hour.
  const TimeCase cases[] = {
      {"%H:%M:%S", false, false, true, ":"},
      {"%T", false, false, true, ":"},
      {"%k:%M:%S", false, false, false, ":"},
      {"%-H.%M.%S", false, false, false, "."},
      {"%I:%M:%S %p", true, false, true, ":"},
      {"%r", true, false, true, ":"},
      {"%l:%M:%S %p %Z", true, false, false, ":"},
      {"%p %I:%M:%S", true, true, true, ":"},
      {"%Z %p %-I:%M:%S", true, true, false, ":"},
      {"%OH:%OM:%OS", false, false, true, ":"},
      {"kl. %H.%M %z", false, false, true, "."},
      {"%H\xE6\x99\x82%M\xE5\x88\x86%S\xE7\xA7\x92", false, false, true, "\xE6\x99\x82"},
      {"%X", true, false, false, ":"},
      {"%EH:%M", true, false, false, ":"},
      {"", true, false, false, ":"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.time_format);
    const DateTimeSettings settings = SettingsFromStrftimeFormats("%m/%d/%y", c.time_format, "AM", "PM");
    EXPECT_EQ(settings.twelve_hour_clock, c.twelve_hour_clock);
    EXPECT_EQ(settings.designator_first, c.designator_first);
    EXPECT_EQ(settings.hour_leading_zero, c.hour_leading_zero);
    EXPECT_EQ(settings.time_separator, c.time_separator);
  }
}

TEST(SettingsFromStrftimeFormatsTest, Designators) {
  struct Case {
    const char* time_format;
    const char* am;
    const char* pm;
    const char* am_designator;
    const char* pm_designator;
  };
  // On a 12-hour clock each empty designator is filled in by itself: "" and "PM" become "am" and
  // "PM". On a 24-hour clock both are passed on as given.
  const Case cases[] = {
      {"%I:%M:%S %p", "AM", "PM", "AM", "PM"},
      {"%I:%M:%S %p", "", "", "am", "pm"},  // nothing to show on a 12-hour clock
      {"%I:%M:%S %p", "", "PM", "am", "PM"},
      {"%H:%M:%S", "", "", "", ""},  // never shown on a 24-hour clock
      {"%H:%M:%S", "AM", "PM", "AM", "PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time_format) + " [" + c.am + "] [" + c.pm + "]");
    const DateTimeSettings settings = SettingsFromStrftimeFormats("%D", c.time_format, c.am, c.pm);
    EXPECT_EQ(settings.am_designator, c.am_designator);
    EXPECT_EQ(settings.pm_designator, c.pm_designator);
  }
}

}  // namespace
}  // namespace kelvaro
