/*
 * Checks the settings read from the environment's locale on POSIX, through the fields and through
 * the texts formatted from them. The variable is set for one scope, and the process's own locale
 * must stay as it was.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "platform/locale_date_time.h"
#include "support/expect_settings.h"
#include "support/scoped_environment.h"

namespace kelvaro {
namespace {

using testing::ExpectSettings;
using testing::ScopedEnvironment;

// Tries to create the locale for its time category alone, which leaves the current locale
// untouched; a null result means it is not available.
bool LocaleInstalled(const char* name) {
  const locale_t locale = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

TEST(ReadLocaleDateTimeSettingsTest, ReadsTheGermanLocaleWithoutSwitchingToIt) {
  if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is missing: run scripts/install-deps.sh";
  // A null name only queries. The answer is copied because a later setlocale call may overwrite
  // its buffer.
  const std::string process_locale = setlocale(LC_ALL, nullptr);
  const ScopedEnvironment environment("LC_ALL", "de_DE.UTF-8");

  DateTimeSettings expected;
  // The slash stands for date_separator, so 7 March 2026 comes out as 07.03.2026.
  expected.short_date_format = "dd/MM/yyyy";
  expected.date_separator = ".";
  expected.am_designator = "";
  expected.pm_designator = "";
  expected.twelve_hour_clock = false;
  expected.hour_leading_zero = true;
  const DateTimeSettings settings = ReadLocaleDateTimeSettings();
  ExpectSettings(settings, expected);
  EXPECT_EQ(FormatDateText(settings, {2026, 3, 7, 13, 5, 9}), "07.03.2026");
  EXPECT_EQ(FormatTimeText(settings, {2026, 3, 7, 13, 5, 9}), "13:05:09");
  EXPECT_EQ(setlocale(LC_ALL, nullptr), process_locale);
}

TEST(ReadLocaleDateTimeSettingsTest, AnUnknownLocaleGivesTheFallback) {
  const ScopedEnvironment environment("LC_ALL", "xx_NOWHERE.UTF-8");
  ExpectSettings(ReadLocaleDateTimeSettings(), DateTimeSettings());
}

}  // namespace
}  // namespace kelvaro
