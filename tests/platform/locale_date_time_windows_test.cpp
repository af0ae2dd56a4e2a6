/*
 * Compares dates and times formatted from a locale's settings with the texts Windows produces for
 * the same moment. Each locale's settings are read once and used for several times, so both sides
 * must agree on order, separators, leading zeros and designators. A locale name Windows does not
 * know must give default settings.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/locale_date_time.h"
#include "platform/windows_locale.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

// The returned length counts the closing zero, which is left out of the text. Zero means failure
// and gives "(none)", so a failed call shows up as a mismatch.
std::string SystemDate(const wchar_t* locale, const SYSTEMTIME& time) {
  wchar_t text[128];
  const int length = GetDateFormatEx(locale, DATE_SHORTDATE, &time, nullptr, text, 128, nullptr);
  return length > 0 ? NarrowText(std::wstring_view(text, static_cast<std::size_t>(length) - 1)) : "(none)";
}

// Flags of 0 keep minutes, seconds and the designator; length and failure are handled as in
// SystemDate.
std::string SystemTime(const wchar_t* locale, const SYSTEMTIME& time) {
  wchar_t text[128];
  const int length = GetTimeFormatEx(locale, 0, &time, nullptr, text, 128);
  return length > 0 ? NarrowText(std::wstring_view(text, static_cast<std::size_t>(length) - 1)) : "(none)";
}

// The settings read from a locale give the texts that Windows itself writes for
// its short date and its time, before and after noon and on one-digit days; the
// null name stands for the user's own settings.
TEST(SettingsOfWindowsLocaleTest, WritesWhatWindowsWrites) {
  // LOCALE_NAME_USER_DEFAULT is a null pointer, which is why the loop tests the name before using
  // it.
  const wchar_t* locales[] = {LOCALE_NAME_USER_DEFAULT,
                              L"en-US",
                              L"en-GB",
                              L"de-DE",
                              L"fr-FR",
                              L"nl-NL",
                              L"sv-SE",
                              L"ja-JP",
                              L"ko-KR",
                              L"pl-PL"};
  // Hour 0 shows how midnight is written (12 on a 12-hour clock), hour 23 the afternoon
  // designator, and 7 March whether day and month get a leading zero.
  const LocalTime times[] = {{2026, 3, 7, 1, 5, 9}, {2009, 12, 24, 0, 0, 0}, {2026, 11, 30, 23, 59, 58}};
  for (const wchar_t* locale : locales) {
    const DateTimeSettings settings = locale ? SettingsOfWindowsLocale(locale) : ReadLocaleDateTimeSettings();
    for (const LocalTime& time : times) {
      SCOPED_TRACE((locale ? NarrowText(locale) : "the user's") + " " + std::to_string(time.year) + "-" +
                   std::to_string(time.month) + "-" + std::to_string(time.day) + " " + std::to_string(time.hour));
      // The weekday stays zero; Windows works it out from the date itself.
      SYSTEMTIME system{};
      system.wYear = static_cast<WORD>(time.year);
      system.wMonth = static_cast<WORD>(time.month);
      system.wDay = static_cast<WORD>(time.day);
      system.wHour = static_cast<WORD>(time.hour);
      system.wMinute = static_cast<WORD>(time.minute);
      system.wSecond = static_cast<WORD>(time.second);
      EXPECT_EQ(FormatDateText(settings, time), SystemDate(locale, system));
      EXPECT_EQ(FormatTimeText(settings, time), SystemTime(locale, system));
    }
  }
}

TEST(SettingsOfWindowsLocaleTest, AnUnknownLocaleGivesTheFallback) {
  const DateTimeSettings settings = SettingsOfWindowsLocale(L"xx-NOWHERE");
  EXPECT_EQ(settings.short_date_format, DateTimeSettings().short_date_format);
  EXPECT_EQ(settings.time_separator, DateTimeSettings().time_separator);
  EXPECT_EQ(settings.twelve_hour_clock, DateTimeSettings().twelve_hour_clock);
}

}  // namespace
}  // namespace kelvaro
