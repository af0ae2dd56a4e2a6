/*
 * Compares the date and time texts made from a settings struct and a local time with literal
 * expected texts. The helper functions start from default settings and override what their style
 * needs, so a changed default can break cases that never mention it. One table runs both
 * formatters over the styles, and the last test varies the date pattern itself.
 */
#include "conversion/text/date_time_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

// The pattern keeps "/" although the date reads 05.12.2026, because the slash is a placeholder
// that the separator replaces.
DateTimeSettings German() {
  DateTimeSettings settings;
  settings.short_date_format = "dd/MM/yyyy";
  settings.date_separator = ".";
  settings.am_designator = "";
  settings.pm_designator = "";
  settings.twelve_hour_clock = false;
  settings.hour_leading_zero = true;
  return settings;
}

DateTimeSettings UnitedStates() {
  DateTimeSettings settings;
  settings.short_date_format = "MM/dd/yy";
  settings.am_designator = "AM";
  settings.pm_designator = "PM";
  settings.hour_leading_zero = true;
  return settings;
}

// The hour's leading zero stays at its default, off, so 13:05:09 reads "nachm. 1.05.09": the
// minutes keep their zero and the hour has none.
DateTimeSettings DesignatorFirst() {
  DateTimeSettings settings;
  settings.short_date_format = "yyyy/M/d";
  settings.date_separator = "-";
  settings.time_separator = ".";
  settings.am_designator = "vorm.";
  settings.pm_designator = "nachm.";
  settings.designator_first = true;
  return settings;
}

// Dots and blanks in this pattern are literals, so no separator is used, and the default
// designators do not show on a 24-hour clock.
DateTimeSettings TwentyFourHourNoZero() {
  DateTimeSettings settings;
  settings.short_date_format = "d. M. yy";
  settings.twelve_hour_clock = false;
  return settings;
}

struct Case {
  const char* name;
  DateTimeSettings settings;
  LocalTime time;
  const char* date;
  const char* time_text;
};

TEST(DateTimeTextTest, FormatsDateAndTimeFromTheSettings) {
  // The twelve-hour cases sit where the clock turns: hour 0 reads 12 am, 12 reads 12 pm and 13
  // reads 1 pm. A two-digit year keeps its zero, as 2009 gives 09.
  const Case cases[] = {
      {"fallback midnight", {}, {2026, 12, 5, 0, 0, 0}, "12/5/26", "12:00:00 am"},
      {"fallback noon", {}, {2026, 1, 31, 12, 0, 0}, "1/31/26", "12:00:00 pm"},
      {"fallback afternoon", {}, {2009, 7, 4, 13, 5, 9}, "7/4/09", "1:05:09 pm"},
      {"fallback last second", {}, {2000, 10, 10, 23, 59, 59}, "10/10/00", "11:59:59 pm"},
      {"fallback morning", {}, {1999, 3, 1, 11, 59, 59}, "3/1/99", "11:59:59 am"},
      {"german midnight", German(), {2026, 12, 5, 0, 0, 0}, "05.12.2026", "00:00:00"},
      {"german afternoon", German(), {2009, 7, 4, 13, 5, 9}, "04.07.2009", "13:05:09"},
      {"german last second", German(), {2107, 12, 31, 23, 59, 59}, "31.12.2107", "23:59:59"},
      {"us midnight", UnitedStates(), {2026, 12, 5, 0, 0, 0}, "12/05/26", "12:00:00 AM"},
      {"us noon", UnitedStates(), {2026, 1, 9, 12, 0, 0}, "01/09/26", "12:00:00 PM"},
      {"us afternoon", UnitedStates(), {2009, 7, 4, 13, 5, 9}, "07/04/09", "01:05:09 PM"},
      {"designator first midnight", DesignatorFirst(), {2026, 12, 5, 0, 0, 0}, "2026-12-5", "vorm. 12.00.00"},
      {"designator first afternoon", DesignatorFirst(), {2009, 7, 4, 13, 5, 9}, "2009-7-4", "nachm. 1.05.09"},
      {"24-hour without zero", TwentyFourHourNoZero(), {2009, 7, 4, 0, 0, 0}, "4. 7. 09", "0:00:00"},
      {"24-hour without zero late", TwentyFourHourNoZero(), {2009, 7, 4, 23, 59, 59}, "4. 7. 09", "23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatDateText(c.settings, c.time), c.date);
    EXPECT_EQ(FormatTimeText(c.settings, c.time), c.time_text);
  }
}

// The examples written beside the declarations.
TEST(DateTimeTextTest, HeaderExamples) {
  EXPECT_EQ(FormatDateText({}, {2026, 12, 5, 0, 0, 0}), "12/5/26");
  EXPECT_EQ(FormatTimeText({}, {2026, 12, 5, 17, 7, 9}), "5:07:09 pm");
}

// Only "/" stands for the separator; other characters, a longer separator among
// them, are written as they are.
TEST(DateTimeTextTest, SeparatorAndLiteralsInThePattern) {
  DateTimeSettings settings;
  settings.short_date_format = "yyyy/MM/dd.";
  settings.date_separator = " - ";
  EXPECT_EQ(FormatDateText(settings, {2001, 2, 3, 0, 0, 0}), "2001 - 02 - 03.");
  settings.short_date_format = "yyyy\xE5\xB9\xB4M\xE6\x9C\x88";
  // The expected text is split before the 2 because a hex escape takes in each hex digit that
  // follows, and \xB4 would otherwise swallow it.
  EXPECT_EQ(FormatDateText(settings, {2001, 2, 3, 0, 0, 0}),
            "2001\xE5\xB9\xB4"
            "2\xE6\x9C\x88");
}

}  // namespace
}  // namespace kelvaro
