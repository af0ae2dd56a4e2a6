#include <QApplication>
#include <cstdio>
#include <memory>

#include "conversion/conversion_run.h"
#include "conversion/error.h"
#include "platform/locale_date_time.h"
#include "ui/startup.h"
#include "ui/systemdialogs.h"

int main(int argc, char* argv[]) {
  // The date and time formats of the locale as they stand at start-up serve the
  // whole run; numbers never depend on the locale.
  const kelvaro::HeaderClock clock{kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock};
  QApplication application(argc, argv);
  // Lets the desktop match the window to its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("kelvaro"));

  kelvaro::SystemDialogs dialogs;
  std::unique_ptr<kelvaro::TForm1> Form1;
  try {
    Form1 = kelvaro::StartWindow(QCoreApplication::arguments(), dialogs, clock);
  } catch (const kelvaro::Error& usage) {
    std::fprintf(stderr, "kelvaro: %s\n%.*s", usage.what(), static_cast<int>(kelvaro::kWindowUsage.size()),
                 kelvaro::kWindowUsage.data());
    return 2;
  }
  return QApplication::exec();
}
