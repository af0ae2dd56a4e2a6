/*
 * Checks how Windows date and time pictures become DateTimeSettings. The first two tables vary one
 * picture while the other arguments stay fixed, so a failing row points at either the date or the
 * time translation. The third varies the designators together with the clock. The last test passes
 * the settings on to FormatDateText and FormatTimeText, which ties the translation to the text
 * that is shown.
 */
#include "platform/windows_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvaro {
namespace {

// A picture the pattern cannot express (month names, weekdays, eras, a year of
// one or three digits, an open quote) keeps the fallback "M/d/yy" with "/".
TEST(SettingsFromWindowsFormatsTest, TranslatesTheShortDate) {
  // The text between the first two fields, without its quotes, becomes date_separator, and "/"
  // takes its place in the pattern wherever it stands, even at the end: "yyyy.MM.dd." gives
  // "yyyy/MM/dd/". Other literals stay as text. With no text between fields, as in "yyyyMMdd", the
  // separator stays "/". One expected string is split before "d" because d is a hex digit and
  // would be read as part of the escape.
  const struct {
    const char* picture;
    const char* short_date_format;
    const char* date_separator;
  } cases[] = {
      {"M/d/yyyy", "M/d/yyyy", "/"},
      {"dd.MM.yyyy", "dd/MM/yyyy", "."},
      {"yyyy-MM-dd", "yyyy/MM/dd", "-"},
      {"dd/MM/yy", "dd/MM/yy", "/"},
      {"d. M. yyyy", "d/M/yyyy", ". "},
      {"yyyy.MM.dd.", "yyyy/MM/dd/", "."},
      {"dd'.'MM'.'yyyy", "dd/MM/yyyy", "."},
      {"yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'",
       "yyyy/M\xE6\x9C\x88"
       "d\xE6\x97\xA5",
       "\xE5\xB9\xB4"},
      {"yyyyMMdd", "yyyyMMdd", "/"},
      {"''yy", "'yy", "/"},
      {"dd MMM yyyy", "M/d/yy", "/"},
      {"dddd, d MMMM yyyy", "M/d/yy", "/"},
      {"gg y/M/d", "M/d/yy", "/"},
      {"d/M/y", "M/d/yy", "/"},
      {"dd-MM-yyyy 'day'", "M/d/yy", "/"},
      {"dd.MM.'yyyy", "M/d/yy", "/"},
      {"", "M/d/yy", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const DateTimeSettings settings = SettingsFromWindowsFormats(c.picture, "HH:mm:ss", "AM", "PM");
    EXPECT_EQ(settings.short_date_format, c.short_date_format);
    EXPECT_EQ(settings.date_separator, c.date_separator);
  }
}

// A picture without an hour keeps the fallback: 12-hour, designator last, no zero, ":".
TEST(SettingsFromWindowsFormatsTest, TranslatesTheTimeFormat) {
  // The separator is what stands between hour and minute, quotes removed, so a quoted literal and
  // the space after it both count. Text after the minutes has no effect on it. An open quote gives
  // the fallback even when the picture has an hour.
  const struct {
    const char* picture;
    bool twelve_hour_clock;
    bool designator_first;
    bool hour_leading_zero;
    const char* time_separator;
  } cases[] = {
      {"h:mm:ss tt", true, false, false, ":"},
      {"hh:mm:ss tt", true, false, true, ":"},
      {"HH:mm:ss", false, false, true, ":"},
      {"H:mm:ss", false, false, false, ":"},
      {"H.mm.ss", false, false, false, "."},
      {"tt h:mm:ss", true, true, false, ":"},
      {"tt hh'\xEC\x8B\x9C' mm'\xEB\xB6\x84'", true, true, true, "\xEC\x8B\x9C "},
      {"HH' h 'mm", false, false, true, " h "},
      {"HH:mm:ss 'o''clock'", false, false, true, ":"},
      {"mm:ss", true, false, false, ":"},
      {"HH:mm 'open", true, false, false, ":"},
      {"", true, false, false, ":"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const DateTimeSettings settings = SettingsFromWindowsFormats("M/d/yyyy", c.picture, "AM", "PM");
    EXPECT_EQ(settings.twelve_hour_clock, c.twelve_hour_clock);
    EXPECT_EQ(settings.designator_first, c.designator_first);
    EXPECT_EQ(settings.hour_leading_zero, c.hour_leading_zero);
    EXPECT_EQ(settings.time_separator, c.time_separator);
  }
}

TEST(SettingsFromWindowsFormatsTest, Designators) {
  const struct {
    const char* picture;
    const char* am;
    const char* pm;
    const char* am_designator;
    const char* pm_designator;
  } cases[] = {
      {"h:mm:ss tt", "AM", "PM", "AM", "PM"},
      {"h:mm:ss tt", "", "", "am", "pm"},  // nothing to show on a 12-hour clock
      {"HH:mm:ss", "", "", "", ""},        // never shown on a 24-hour clock
  };
  for (const auto& c : cases) {
    // The brackets make an empty designator visible in the trace.
    SCOPED_TRACE(std::string(c.picture) + " [" + c.am + "] [" + c.pm + "]");
    const DateTimeSettings settings = SettingsFromWindowsFormats("M/d/yyyy", c.picture, c.am, c.pm);
    EXPECT_EQ(settings.am_designator, c.am_designator);
    EXPECT_EQ(settings.pm_designator, c.pm_designator);
  }
}

// What the header line shows for settings a German and an American user have.
TEST(SettingsFromWindowsFormatsTest, GivesTheHeaderTexts) {
  // Month, day and the hour on a 12-hour clock have one digit, so a wrong leading zero shows; hour
  // 13 must become 1 with PM.
  const LocalTime time{2026, 3, 7, 13, 5, 9};
  const DateTimeSettings german = SettingsFromWindowsFormats("dd.MM.yyyy", "HH:mm:ss", "", "");
  EXPECT_EQ(FormatDateText(german, time), "07.03.2026");
  EXPECT_EQ(FormatTimeText(german, time), "13:05:09");
  const DateTimeSettings american = SettingsFromWindowsFormats("M/d/yyyy", "h:mm:ss tt", "AM", "PM");
  EXPECT_EQ(FormatDateText(american, time), "3/7/2026");
  EXPECT_EQ(FormatTimeText(american, time), "1:05:09 PM");
}

}  // namespace
}  // namespace kelvaro
