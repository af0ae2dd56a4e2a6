#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <memory>
#include <type_traits>

#include "platform/locale_date_time.h"
#include "platform/strftime_formats.h"

namespace kelvaro {
namespace {

struct LocaleDeleter {
  void operator()(locale_t locale) const { freelocale(locale); }
};

}  // namespace

DateTimeSettings ReadLocaleDateTimeSettings() {
  // A locale object of its own, so the process's locale (and with it the number
  // formatting of the C library) is never touched.
  const std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter> locale(
      newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0)));
  if (!locale) return DateTimeSettings();
  return SettingsFromStrftimeFormats(nl_langinfo_l(D_FMT, locale.get()), nl_langinfo_l(T_FMT, locale.get()),
                                     nl_langinfo_l(AM_STR, locale.get()), nl_langinfo_l(PM_STR, locale.get()));
}

LocalTime ReadLocalClock() {
  const time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local) == nullptr) return LocalTime();
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kelvaro
