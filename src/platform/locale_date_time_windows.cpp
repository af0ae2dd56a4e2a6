/*
 * Collects the user's regional formats as text and leaves their meaning to
 * SettingsFromWindowsFormats. A date or time format that cannot be read arrives there empty and so
 * leaves its fallback in place.
 */
#include <windows.h>

#include <string>

#include "platform/locale_date_time.h"
#include "platform/windows_formats.h"
#include "platform/windows_locale.h"
#include "platform/windows_text.h"

namespace kelvaro {
namespace {

// One value of the locale as text; empty when it cannot be read.
std::string LocaleValue(const wchar_t* locale_name, LCTYPE type) {
  // Without a buffer the call only reports the length needed: "AM" gives 3, and the text is cut
  // back to 2 below.
  const int length = GetLocaleInfoEx(locale_name, type, nullptr, 0);
  if (length <= 0) return std::string();
  std::wstring value(static_cast<std::size_t>(length), L'\0');
  // The setting may change between the two calls; if it no longer fits, this one fails.
  if (GetLocaleInfoEx(locale_name, type, value.data(), length) <= 0) return std::string();
  value.resize(static_cast<std::size_t>(length) - 1);  // the count includes the final zero
  return NarrowText(value);
}

}  // namespace

DateTimeSettings SettingsOfWindowsLocale(const wchar_t* locale_name) {
  return SettingsFromWindowsFormats(LocaleValue(locale_name, LOCALE_SSHORTDATE),
                                    LocaleValue(locale_name, LOCALE_STIMEFORMAT),
                                    LocaleValue(locale_name, LOCALE_S1159), LocaleValue(locale_name, LOCALE_S2359));
}

DateTimeSettings ReadLocaleDateTimeSettings() { return SettingsOfWindowsLocale(LOCALE_NAME_USER_DEFAULT); }

LocalTime ReadLocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace kelvaro
