#include <QApplication>

#include "conversion/conversion_run.h"
#include "platform/locale_date_time.h"
#include "ui/systemdialogs.h"
#include "ui/tform1.h"

int main(int argc, char* argv[]) {
  // The date and time formats of the locale as they stand at start-up serve the
  // whole run; numbers never depend on the locale.
  const kelvaro::HeaderClock clock{kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock};
  QApplication application(argc, argv);

  kelvaro::SystemDialogs dialogs;
  kelvaro::TForm1 Form1(dialogs, clock);
  Form1.show();
  return QApplication::exec();
}
